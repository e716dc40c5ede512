/*
 * Shows the winnings tip and carries out the player's choice. In a three-card game, opening it
 * makes the player stand up and disconnect, and playing on logs on to the room again; withdrawing
 * leaves the room and then asks for the withdrawal pop-up. The delayed steps run on a timer kept
 * outside the tip, which has removed itself by then.
 */
#include "table/WithdrawTipLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/Text.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "table/ThreeCardGames.h"

namespace zandrel {
namespace {

constexpr double logonDelay = 0.1;
constexpr double withdrawDelay = 0.3;

/// One timer that outlives the tip which set it.
struct FollowUp {
    // One slot for the whole runtime: a later follow-up takes the place of the earlier
    // subscription.
    Subscription timer;
};

void followUp(double delay, std::function<void()> callback) {
    runtime().obtain<FollowUp>().timer = scheduler().after(delay, std::move(callback));
}

} // namespace

void WithdrawTipLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/GameWithdrawTip.csb", *this);
    setTextSource(*root->require("Text_2"), [rupees = std::to_string(rupees_)] {
        // With the default amount, "%d" in the text becomes "10000".
        return ExternalFun::replaceAll(tr("winnings_tip_text"), "%d", rupees);
    });
    if (isThreeCardKind(loginState().nCurGameKind) && actions_.standUpAndDisconnect) {
        actions_.standUpAndDisconnect();
    }
    bindButtons(*root, {{"Button_close", &WithdrawTipLayer::playOn}, {"Button_26", &WithdrawTipLayer::withdraw}});
    root->require("Button_close")->setVisible(showClose_);
}

void WithdrawTipLayer::playOn() {
    EventClientTrack::record(ClientPoint::WITHDRAW_100_TIP_DLG_CANCEL);
    if (isThreeCardKind(loginState().nCurGameKind) && actions_.logonRoom) {
        // The action is copied because the tip is gone when the timer fires; the room level is
        // read only then, not at the click.
        followUp(logonDelay, [logonRoom = actions_.logonRoom] { logonRoom(loginState().nCurRoomLevel); });
    }
    removeFromParent();
}

void WithdrawTipLayer::withdraw() {
    EventClientTrack::record(ClientPoint::WITHDRAW_100_TIP_DLG_OK);
    if (actions_.onExitRoom) {
        actions_.onExitRoom();
    }
    removeFromParent();
    followUp(withdrawDelay, [] { requestPopLayer({.popLayer = yl::POP_LAYER::WITHDRAW, .force = true}); });
}

} // namespace zandrel
