/*
 * Shows the bonus balances and lets the player claim the bonus entries once the waiting time is
 * over. The time of the next claim lies in the key-value store; updateCollectBtn turns it into
 * either a countdown or a pulsing button, and collect then goes by whether the countdown label is
 * visible. Claiming, closing and getting more go through leave, so only the first of them takes
 * effect. When the closing animation ends, the pop-up chain goes on.
 */
#include "features/cash/BonusTranseer.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "features/cash/Figures.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/RewardKinds.h"
#include "foundation/Text.h"
#include "foundation/ZOrders.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/BackFromGame.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;

} // namespace

void BonusTranseer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/BonusTranseer.csb", *this);
    time_ = root->require<Label>("btn_collect/time");
    bindButtons(*root, {{"close", [this] { leave([] { EventClientTrack::record(ClientPoint::BONUS_CLOSE_BTN); }); }},
                        {"btn_get", &BonusTranseer::getMore},
                        {"btn_collect", &BonusTranseer::collect},
                        {"btn_help", &BonusTranseer::showHelp},
                        {"showTip", [this] { cash::show(*this, "showTip", false); }}});
    updateCollectBtn();
    cash::write(*root, "Text_bonus", rupeeText(processState().tabServerAccountInfo.Bonus));
    cash::write(*root, "Text_desposit", rupeeText(standing().GetBonusScore(yl::BonusType::Bonus)));
    open(root->require("panel_major"));
}

void BonusTranseer::updateCollectBtn() {
    Node& button = *require("btn_collect");
    const bool hasBonus = standing().isHaveBonus(yl::BonusType::Bonus);
    const std::int64_t now = wallClock().now();
    // Taking the later of both times keeps the rest from going below zero: with 1000 stored, 60
    // seconds are left at 940 and none at 1100.
    const std::int64_t left = std::max(store().getInteger(nextBonusTimeKey()), now) - now;
    // Stopped in every case, because the button may still pulse from an earlier update while it
    // now has to wait or has nothing to give.
    cash::stopPulse(button);
    time_->setVisible(hasBonus && left > 0);
    if (time_->isVisible()) {
        // Hiding the label is what opens the claim, as collect tests its visibility and not the
        // stored time.
        cash::startCountdown(*time_, left, [this] { time_->setVisible(false); });
    } else if (hasBonus) {
        cash::pulse(button, 1, 0.9F);
    }
}

void BonusTranseer::collect() {
    if (!standing().isHaveBonus(yl::BonusType::Bonus)) {
        showToast(tr("No bonus to get!"), toastSeconds);
    } else if (time_->isVisible()) {
        showToast(ExternalFun::replaceAll(tr("Come back in %s to get bonus!"), "%s", time_->text()), toastSeconds);
    } else {
        leave([this] { claimAll(); });
    }
}

// Asks the lobby for each entry of the Bonus type separately and skips the other types. The caller
// wraps this in leave, which keeps a double tap from sending the requests twice.
void BonusTranseer::claimAll() {
    const ServerAccountInfo& userType = processState().tabServerAccountInfo;
    for (const BonusEntry& bonus : userType.AccountBonus) {
        if (bonus.GoldType == yl::BonusType::Bonus) {
            askLobby([&bonus](LobbyHost& lobby) { lobby.getBonus(bonus.BonusID, bonus.GoldType); });
        }
    }
    // A negative interval counts as 0, so the next claim is due at once instead of lying in the
    // past.
    const auto interval = std::clamp<std::int64_t>(userType.GetBonusInterval, 0, yl::MAX_INT);
    store().setInteger(nextBonusTimeKey(), wallClock().now() + interval);
    updateCollectBtn();
    EventClientTrack::record(ClientPoint::BONUS_COLLECT_BTN);
}

void BonusTranseer::getMore() {
    leave([] {
        requestPopLayer(yl::POP_LAYER::ADDCASH);
        EventClientTrack::record(ClientPoint::BONUS_GETMORE_BTN);
    });
}

void BonusTranseer::showHelp() {
    cash::show(*this, "showTip", true);
    EventClientTrack::record(ClientPoint::BONUS_Q_BTN);
}

void BonusTranseer::onTransitionOutFinish() {
    CashPopup::onTransitionOutFinish();
    continueChainAfter(yl::POP_LAYER::BONUS_TRANSEER);
}

} // namespace zandrel
