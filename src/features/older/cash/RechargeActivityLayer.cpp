/*
 * Offers the first recharge package for one purchase. ctor() keeps a copy of it in offer_, and
 * both the labels and buy() work out their amounts from that copy with rechargeOfferValue().
 * Closing runs afterClose_ once the transition is over, and leaving the scene continues the pop-up
 * chain.
 */
#include "features/older/cash/RechargeActivityLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/PayHandOff.h"
#include "ui/PopupChain.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

std::string plain(double value) {
    return fmt::format("{:.14g}", value);
}

} // namespace

// Score is in hundredths, and both presents are percentages of it. Score 10,000 with FristPresent
// 20 gives 100 in cash and 10,000 * 0.2 / 100 = 20 as the second value.
RechargeOfferValue rechargeOfferValue(const PayPackage& package) {
    const auto score = static_cast<double>(package.Score);
    return {score / 100, score * (package.FristPresent / 100) / 100, score * (package.PresentScore / 100) / 100};
}

void RechargeActivityLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::RechargeActivityLayer, *this);
    bindButtons(*root, {{"btn_close", &RechargeActivityLayer::close}, {"btn_buy", &RechargeActivityLayer::buy}});
    const PayPackages packages = offers().getRechargeData();
    if (!packages.empty()) {
        offer_ = packages.front();
        const RechargeOfferValue value = rechargeOfferValue(*offer_);
        require<Label>("text_per")->setText(plain(value.percent()) + "%");
        require<Label>("text_b1")->setText("₹" + plain(value.cash));
        require<Label>("text_b2")->setText(plain(value.cash));
        require<Label>("bfl_1")->setText("$" + plain(value.cash));
        require<Label>("bfl_2")->setText(plain(value.total()));
    }
    // Without a package the labels above keep the layout's own texts, and the button stays off, as
    // it does for a Score of 0.
    require<Widget>("btn_buy")->setEnabled(offer_.has_value() && offer_->Score > 0);
    require<Label>("Text_11")->setText(fmt::format("Only {} time{},Now or Never!!!", 1, ""));
    updateLanguage();
    open(root->require("panel_major"));
}

void RechargeActivityLayer::onTransitionOutFinish() {
    if (afterClose_) {
        // Called through a copy, so that the callback may replace afterClose_ while it runs, and
        // before finishRemoval(), while the layer still stands.
        const auto callback = afterClose_;
        callback();
    }
    finishRemoval();
}

void RechargeActivityLayer::onExit() {
    continueChainAfter(yl::POP_LAYER::RECHARGE_ACTIVITY);
}

void RechargeActivityLayer::buy() {
    if (!offer_) {
        return;
    }
    // The amount charged is the cash figure that text_b1 shows, not the total with the presents.
    const double cash = rechargeOfferValue(*offer_).cash;
    Purchase purchase{.request = {.Amount = cash, .PayIdentity = offer_->PayIdentity}, .repeatsOnlyUpiOrders = true};
    purchase.onSend = [cash] { EventClientTrack::record(ClientPoint::SHOP_ADDCASH_CONFIRM, cash); };
    // Every reply closes it: one offer, one attempt.
    purchase.onReply = [layer = Weak<Node>(this)] {
        if (auto* self = dynamic_cast<RechargeActivityLayer*>(layer.get())) {
            self->close();
        }
    };
    // Holds no pointer to the layer, because onReply may have closed it before the browser's
    // result comes.
    purchase.onBrowser = [](bool opened) {
        EventClientTrack::record(opened ? ClientPoint::SHOP_FROM_SUCCESS : ClientPoint::SHOP_FROM_FAILD);
    };
    handOffPayment(std::move(purchase), *this, sceneAs<Node>());
}

} // namespace zandrel
