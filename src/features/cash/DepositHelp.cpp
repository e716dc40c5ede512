/*
 * Decides whether a help dialog is due and builds it, or returns null. The pauses between dialogs
 * rest on times kept in the key-value store, so they outlast the dialogs themselves. The contact
 * prompt stores its time when the player confirms, the recharge tip already when it is made.
 */
#include "features/cash/DepositHelp.h"

#include "account/PayOrders.h"
#include "account/PlayerStanding.h"
#include "account/QueryQueueFrame.h"
#include "account/UserParts.h"
#include "engine/core/Runtime.h"
#include "engine/io/Encoding.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/Settings.h"
#include "platform/EventTrack.h"
#include "platform/MultiPlatform.h"
#include "ui/QueryDialog.h"
#include "ui/QueryInfoDialog.h"

namespace zandrel::cash {
namespace {

constexpr const char* lastChatKey = "LastGoWhatsApp";
constexpr const char* lastTipKey = "LastRechargeTipsDisplayTime";
constexpr int troubledOrderCount = 3;
constexpr std::int64_t promptPauseSeconds = 1800;
constexpr std::int64_t tipPauseSeconds = 180;
constexpr float textSize = 40;

// The comparison is strict: with a pause of 180 and the clock at 1000, a stored 819 is old enough
// and 820 is not.
bool isOlderThan(const char* key, std::int64_t seconds) {
    return store().getInteger(key) < wallClock().now() - seconds;
}

// Cancelling stores no time, so the prompt may be offered again at the next check.
void onContactAnswer(bool confirmed) {
    if (!confirmed) {
        return EventTrack::record(TrackExternal::SHOP_CONTACT_US_CANCEL);
    }
    if (const auto contact = standing().getServiceTab(); contact && !contact->whatapp.empty()) {
        MultiPlatform::getInstance().openBrowser(settings().clickToChatUrl +
                                                 "?phone=" + percentEncode(contact->whatapp));
    }
    // Stored even if there was no contact number to open, so a confirmation silences the prompt
    // for 1800 seconds in either case.
    store().setInteger(lastChatKey, wallClock().now());
    EventTrack::record(TrackExternal::SHOP_CONTACT_US_CONFIRM);
}

} // namespace

std::shared_ptr<Node> createContactPrompt() {
    if (ExternalFun::LocalOrderCountLastMins() < troubledOrderCount ||
        !isOlderThan(lastDepositTimeKey, promptPauseSeconds) || !isOlderThan(lastChatKey, promptPauseSeconds)) {
        return nullptr;
    }
    auto prompt = create<QueryInfoDialog>(tr("cash_contact_prompt"), onContactAnswer,
                                          QueryInfoDialog::QUERY_SURE_CANCEL, textSize);
    prompt->setName("ShopContactUsLayer");
    return prompt;
}

std::shared_ptr<Node> createRechargeTip() {
    if (!isOlderThan(lastTipKey, tipPauseSeconds)) {
        return nullptr;
    }
    // Stored before the tip is returned, so a second call right after this one yields null.
    store().setInteger(lastTipKey, wallClock().now());
    auto tip = create<QueryDialog>("lobby_pay_tip1", nullptr, textSize);
    tip->setCanTouchOutside(false);
    return tip;
}

} // namespace zandrel::cash
