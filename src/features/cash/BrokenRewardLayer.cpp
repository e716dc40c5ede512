/*
 * Counts down on the subsidy pop-up and claims the money through the lobby, either on a tap or
 * when the time runs out. Both ways end in onGetBtnClicked.
 */
#include "features/cash/BrokenRewardLayer.h"

#include "features/cash/Figures.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"

namespace zandrel {

void BrokenRewardLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/GameSubsidy.csb", *this);
    // The label's picture font draws "$" as the rupee sign.
    cash::write(*root, "money", "$" + plainAmount(amount_));
    cash::write(*root, "time", std::to_string(secondsLeft_));
    bindButtons(*root, {{"confirmBtn", &BrokenRewardLayer::onGetBtnClicked}});
    registerEventListenr();
    open(root->require("panel"));
    every(1, [this] { tick(); });
}

// Starting from 5, four ticks write 4, 3, 2 and 1, and the fifth claims without writing 0.
void BrokenRewardLayer::tick() {
    if (--secondsLeft_ > 0) {
        cash::write(*this, "time", std::to_string(secondsLeft_));
    } else {
        onGetBtnClicked();
    }
}

// A tap and the last tick may both arrive here, also while the pop-up is closing. The claim is
// passed to leave, which runs it only the first time.
void BrokenRewardLayer::onGetBtnClicked() {
    leave([this] { askLobby(&LobbyHost::TakeBaseEnsure); });
}

void BrokenRewardLayer::onTransitionOutFinish() {
    CashPopup::onTransitionOutFinish();
    continueChainAfter(yl::POP_LAYER::BASE_ENSURE);
}

} // namespace zandrel
