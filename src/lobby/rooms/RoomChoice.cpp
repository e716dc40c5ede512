/*
 * Holds the steps that follow the choice of a room: entering it, or asking for the cash it needs.
 * The popups go through the host, so more than one screen can use them.
 */
#include "lobby/rooms/RoomChoice.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Text.h"
#include "lobby/plaza/PlazaHost.h"
#include "platform/EventClientTrack.h"
#include "presentation/Toast.h"
#include "ui/QueryDialog.h"

namespace zandrel {

void enterChosenRoom(PlazaHost& host, int kindId, int serverLevel) {
    // Set before entering, because enterRoomOfLevel is given a level but no game.
    loginState().nCurGameKind = kindId;
    host.enterRoomOfLevel(serverLevel);
    if (const auto& room = loginState().m_enterServerInfo) {
        EventClientTrack::record(ClientPoint::ROOMLAYER_SELECT_GAME,
                                 fmt::format("{}|{}|{}", room->wKindID, serverLevel, room->szServerName));
        EventClientTrack::getInstance().bClickEnterRoom = true;
    }
}

void DealLackGold(PlazaHost& host, Money amount) {
    // Rounds up, so that the rupees cover the amount: with 100 hundredths to the rupee, 1050 opens
    // add cash with 11 and 1000 with 10.
    host.popAddCash(amount / hundredthsPerRupee + (amount % hundredthsPerRupee > 0 ? 1 : 0));
}

void askToAddCash(PlazaHost& host, Money enterScore, std::function<void()> onConfirm) {
    constexpr float textSize = 40;
    const auto text =
        ExternalFun::replaceAll(tr("game_info_tip22"), "%s", ExternalFun::formatIndiaScoreText(enterScore));
    const auto onAnswer = [onConfirm = std::move(onConfirm)](bool confirmed) {
        if (confirmed) {
            onConfirm();
        }
    };
    const auto dialog = create<QueryDialog>(text, onAnswer, textSize);
    dialog->setName("LackGoldLayer");
    dialog->setCanTouchOutside(false);
    host.showPopup(dialog);
}

void toastSessionFailure(const std::string& text) {
    showToast(text, 2, Color{250, 0, 0});
}

} // namespace zandrel
