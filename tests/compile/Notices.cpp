// Built against the foundation library: the right forms of the notices compile, and each wrong one does not.
#include "foundation/Notify.h"

namespace zandrel {

// Built with no macro set, only the first four calls remain and must compile. Each macro adds one
// wrong call, so a failed build can be laid to that call alone.
void sendTheNotices() {
    sendClientNotify(notice::EnterGame{.nKindID = 57, .teenpattiMode = 1});
    sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
    sendUserInfo(ClubRoomKindChanged{.kindId = 63});
#if defined(ZANDREL_CODE_WITHOUT_ITS_FIELDS)
    sendClientNotify(yl::CLIENT_MSG_ENTER_GAME);
#elif defined(ZANDREL_BARE_RECORD_OF_A_CODE_WITH_FIELDS)
    sendClientNotify(notice::Bare{yl::CLIENT_MSG_WATCH_TASK});
#elif defined(ZANDREL_RECORD_WITHOUT_A_FIELD)
    // A designated initialiser may leave out a member that can be built from empty braces, so this
    // is refused only if nKindID cannot be.
    sendClientNotify(notice::EnterGame{.teenpattiMode = 1});
#elif defined(ZANDREL_KIND_CHANGE_WITHOUT_ITS_KIND)
    sendUserInfo(yl::VT_CULB_PRIROOM_CHANGETYPE);
#elif defined(ZANDREL_CLIENT_CODE_AS_USER_INFO)
    sendUserInfo(yl::CLIENT_MSG_ENTER_GAME);
#endif
}

#if defined(ZANDREL_A_CODE_CHOSEN_AT_RUN_TIME)
// A function parameter is not a constant expression, so a check of the code made while compiling
// cannot accept it.
void sendAnyCode(yl::NotifyCode code) {
    sendClientNotify(code);
}
#endif

void hearTheNotices() {
    // Naming the record gives the listener its fields; the listener below hears every notice and
    // can only ask which it is.
    const auto games = listenClientNotify<notice::EnterGame>([](const notice::EnterGame& game) { (void)game.nKindID; });
    const auto all = listenClientNotify([](const ClientNotify& notice) { (void)whatOf(notice); });
#if defined(ZANDREL_A_FIELD_OF_ANOTHER_CODE)
    const auto views = listenClientNotify<notice::PopView>([](const notice::PopView& view) { (void)view.nKindID; });
#elif defined(ZANDREL_A_FIELD_OF_ANY_NOTICE)
    const auto any = listenClientNotify([](const ClientNotify& notice) { (void)notice.nKindID; });
#endif
}

} // namespace zandrel
