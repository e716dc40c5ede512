/*
 * Sells a first deposit whose return is paid out over three days, and draws the stage the player
 * has reached. While cbType is 0 a tier can be chosen and bought; any other value is the bought
 * tier, counted from 1, and the claim button or a wait until midnight takes over. Taps, refreshes
 * and loaded login data all end in updateUI, which reads the offer anew and redraws everything
 * from it and tier_. The packages on sale come from a second list, which may still be empty at the
 * opening.
 */
#include "features/cash/FirstChargeLayer.h"

#include "account/LoginDataManager.h"
#include "account/Offers.h"
#include "account/UserParts.h"
#include "engine/layout/Timeline.h"
#include "features/cash/Figures.h"
#include "features/cash/OfferRules.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/PopupIds.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"

namespace zandrel {
namespace {

constexpr const char* layoutName = "gameCsb/FirstChargeLayer.csb";
constexpr int lastDay = 3;
constexpr double toastSeconds = 2;

// Tiers count from 0 in the code and from 1 in the layout: tier 0 is "get_btn_1".
std::string tierNode(std::size_t tier) {
    return fmt::format("get_btn_{}", tier + 1);
}

// The package list can be shorter than the offer's own list. This test decides whether a tier is
// shown and guards the index that goToPay uses.
bool hasPackage(std::size_t tier) {
    return tier < offers().getFristpayData().size();
}

} // namespace

void FirstChargeLayer::ctor() {
    askLobby(&LobbyHost::getFirstCharge);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    const auto timeline = ExternalFun::loadTimeLine(layoutName);
    timeline->runOn(*root);
    timeline->gotoFrameAndPlay(0, true);

    const auto& offer = offers().getFirstChargeData();
    bindButtons(*root, {{"close", [this] { leave(); }},
                        {"btn_buy", &FirstChargeLayer::onBuy},
                        {"btn_claim", [this] { askLobby(&LobbyHost::claimFirstCharge); }}});
    for (std::size_t tier = 0; tier < offer.InfoList.size(); ++tier) {
        bindButton(*root->require<Widget>(tierNode(tier) + "/btn"), [this, tier] { onGetBtnClicked(tier); });
    }
    cash::pulse(*root->require("btn_buy"), 1.15F, 1.05F);
    open(root->require("panel_major"));

    if (offer.bVisible && offer.cbType == 0) {
        cash::show(*root, "offer_clock", true);
        cash::startCountdown(*root->require("ttt_time"), cash::secondsToMidnight(),
                             [this] { cash::show(*this, "offer_clock", false); });
    }
    // A bought tier fixes the choice: cbType 2 selects index 1. The call also draws the pop-up for
    // the first time.
    onGetBtnClicked(offer.cbType == 0 ? tier_ : offer.cbType - std::size_t{1});
    own(listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { onRefresh(); }));
    // Without packages hasPackage fails for each tier, so tiers and price stay hidden until the
    // login data is there and the pop-up is redrawn.
    if (offers().getFristpayData().empty()) {
        LoginDataManager::getInstance().getLoginData(*this, [this] { updateUI(); });
    }
}

// The callback gets false however the pop-up was removed, so it tells of the removal and not of a
// purchase.
void FirstChargeLayer::setCallback(std::function<void(bool)> callback) {
    setRemoveListener([callback = std::move(callback)] { callback(false); });
}

// Removes the pop-up without leave and its closing steps, so it has to continue the chain itself.
void FirstChargeLayer::animationRemove() {
    removeFromParent();
    continueChainAfter(yl::POP_LAYER::SURPRISE);
}

void FirstChargeLayer::onTransitionOutFinish() {
    CashPopup::onTransitionOutFinish();
    continueChainAfter(yl::POP_LAYER::SURPRISE);
}

// Remembers whether the latest refresh fell into a transition, since a close requested by updateUI
// may have had no effect then. A later refresh outside a transition clears the mark.
void FirstChargeLayer::onRefresh() {
    refreshedWhileOpening_ = isInTransition();
    updateUI();
}

void FirstChargeLayer::onTransitionInFinish() {
    // A record that withdrew the offer could not close the pop-up until now.
    if (refreshedWhileOpening_ && !offers().needShowFirstCharge()) {
        leave();
    } else {
        // The base class closes the pop-up here if it was left during the opening; skipping the
        // call would lose that tap.
        CashPopup::onTransitionInFinish();
    }
}

void FirstChargeLayer::onGetBtnClicked(std::size_t tier) {
    // Limits the index to the list: with three entries, 5 becomes 2.
    tier_ = std::min(tier, offers().getFirstChargeData().InfoList.size() - 1);
    updateUI();
}

void FirstChargeLayer::updateUI() {
    const auto& offer = offers().getFirstChargeData();
    // A withdrawn offer ends the update before anything is drawn from its data. The buy button is
    // hidden first, as the pop-up may stay on screen for a moment.
    if (!offer.bVisible) {
        cash::show(*this, "btn_buy", false);
        return close();
    }
    // Stopping a countdown does not run its end callback, so the clock has to be hidden here as
    // well.
    if (offer.cbType != 0) {
        cash::stopCountdown(*require("ttt_time"));
        cash::show(*this, "offer_clock", false);
    }
    showTiers(offer);
    showDays(offer);
    showAction(offer);
}

void FirstChargeLayer::showTiers(const CMD_GP_UserFirstCashResult& offer) {
    cash::show(*this, "tiers", offer.cbType == 0);
    for (std::size_t tier = 0; tier < offer.InfoList.size(); ++tier) {
        Node& group = *require(tierNode(tier));
        // A tier without a package is hidden, though its row is still filled in. The chosen tier
        // takes no touches, so tapping it again does nothing.
        group.setVisible(hasPackage(tier));
        group.require<Widget>("btn")->setSelected(tier == tier_);
        group.require<Widget>("btn")->setTouchEnabled(tier != tier_);
        cash::write(group, "p", std::to_string(offer.InfoList[tier].dwRecharge));
    }
    const tagFirstCashInfo& chosen = offer.InfoList[tier_];
    const auto rebate = cash::rebatePercent(chosen);
    // An empty text replaces the percentage of the tier chosen before if this one has no rebate.
    cash::write(*this, "rebate", rebate ? fmt::format("+{}%", *rebate) : "");
    cash::write(*this, "Image_8/Text_1", std::to_string(chosen.dwShowPrice));
    cash::write(*this, "btn_buy/price", std::to_string(chosen.dwRecharge));
}

void FirstChargeLayer::showDays(const CMD_GP_UserFirstCashResult& offer) {
    const tagFirstCashInfo& chosen = offer.InfoList[tier_];
    int day = 0;
    for (const Money amount : {chosen.dwFirstDay, chosen.dwSecondDay, chosen.dwThirdDay}) {
        const Node& row = *require(fmt::format("day{}", ++day));
        cash::write(row, "price", ExternalFun::formatScoreSpecil(amount));
        cash::show(row, "claimedMask", cash::isDayClaimed(offer, day));
        cash::show(row, "claimed", cash::isDayClaimed(offer, day));
    }
}

// Before the purchase, the price and the button depend on the package. Afterwards status 0 offers
// the claim, and status 1 on day 1 or 2 shows the wait for the next day. Status 1 on day 3 matches
// no branch and leaves the buttons as they are.
void FirstChargeLayer::showAction(const CMD_GP_UserFirstCashResult& offer) {
    if (offer.cbType == 0) {
        cash::show(*this, "btn_buy", hasPackage(tier_));
        cash::show(*this, "Image_8", hasPackage(tier_));
    } else if (offer.cbStatus == 0) {
        showClaimButton();
    } else if (offer.cbStatus == 1 && offer.cbCurDay != lastDay) {
        // The countdown is a child of "btn_buy", so the button stays visible as its frame and only
        // its price parts are hidden.
        for (const char* name : {"btn_buy/Image_1", "btn_buy/price", "Image_8", "btn_claim"}) {
            cash::show(*this, name, false);
        }
        for (const char* name : {"btn_buy", "btn_buy/clock", "btn_buy/countdown"}) {
            cash::show(*this, name, true);
        }
        cash::startCountdown(*require("countdown"), cash::secondsToMidnight(), [this] { showClaimButton(); });
    }
}

void FirstChargeLayer::showClaimButton() {
    cash::show(*this, "btn_buy", false);
    cash::show(*this, "Image_8", false);
    cash::show(*this, "btn_claim", true);
}

// The visible countdown marks the waiting stage, in which a tap brings a message instead of a
// payment. Otherwise an order needs a package and must not have been created already.
void FirstChargeLayer::onBuy() {
    if (require("countdown")->isVisible()) {
        showToast(tr("Please wait for tomorrow!"), toastSeconds);
    } else if (canBuy_ && hasPackage(tier_)) {
        goToPay();
    }
}

// Needs a tier that has a package, which onBuy checks, because the list is indexed without a test.
void FirstChargeLayer::goToPay() {
    const std::int64_t rupees = offers().getFristpayData()[tier_].PayPrice;
    Purchase pack{.request = {.Amount = static_cast<double>(rupees), .PayIdentity = PAY_FIRST_CHARGE},
                  .announcesOrder = false};
    pack.onSend = [rupees] { EventTrack::record(TrackExternal::LOBBY_FIRSTPAY_CONFIRM, rupees); };
    // This is the one callback that touches the pop-up, so it is bound to its lifetime; the others
    // capture no pointer to it. Clearing the flag keeps further taps from creating a second order.
    pack.onCreated = whileAlive(this, [this] { canBuy_ = false; });
    pack.onLinks = [] {
        EventClientTrack::record(ClientPoint::FIRSTPAY_FROM_PAY);
        EventClientTrack::getInstance().bFistPay = true;
    };
    pack.onBrowser = [](bool opened) {
        EventClientTrack::record(opened ? ClientPoint::FIRSTPAY_CONFIRM_SUCCESS : ClientPoint::FIRSTPAY_CONFIRM_FAILD);
    };
    buy(std::move(pack));
}

} // namespace zandrel
