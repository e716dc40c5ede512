/*
 * Shows two first-charge packages and hands the tapped one to the payment flow. ctor() builds at
 * once if the offers are there, otherwise after the login data has come. With fewer than two
 * packages build() draws nothing and panel_ stays null, by which closeStep() tells an empty pop-up
 * from a drawn one. The close button and animationRemove() both end in closeStep(), so a waiting
 * bankruptcy callback runs either way.
 */
#include "features/older/cash/FristpayLayer.h"

#include "account/LoginDataManager.h"
#include "account/ServerAccountInfo.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/PayHandOff.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr int firstChargeIdentity = 1;
constexpr std::array<std::pair<const char*, const char*>, 2> panels{
    {{"pay_item500", "btn_pay500"}, {"pay_item100", "btn_pay100"}}};

} // namespace

std::string shortRupees(double value) {
    return "₹" + fmt::format("{:.14g}", value);
}

void FristpayLayer::ctor() {
    if (offers().getFristpayData().empty()) {
        LoginDataManager::getInstance().getLoginData(*this, [this] { build(); });
        return;
    }
    build();
}

void FristpayLayer::build() {
    const PayPackages& packages = offers().getFristpayData();
    // The loop below reads one package for each panel, so a shorter list would be read past its
    // end.
    if (packages.size() < panels.size()) {
        return;
    }
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::FristpayLayer, *this);
    panel_ = root->require("panel_major");
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Panels and packages are matched by position alone: the first package goes into
        // pay_item500 whatever its price.
        fill(panels[i].first, packages[i]);
        // The tap holds a copy of the package and does not depend on the offers' list staying
        // unchanged.
        bindButtons(*root, {{panels[i].second, [this, package = packages[i]] { pay(package); }}});
    }
    bindButtons(*root, {{"btn_close", [this] {
                             EventClientTrack::record(ClientPoint::FIRSTPAY_CLOSE_BTN);
                             // Only the close button sends this message, and it does so before
                             // closeStep() can take the layer away; animationRemove() leaves it
                             // out.
                             if (broken_) {
                                 sendUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE);
                             }
                             closeStep();
                         }}});
    registerEventListenr();
    setPanel(panel_);
    updateLanguage();
}

void FristpayLayer::fill(std::string_view panel, const PayPackage& package) {
    const auto price = static_cast<double>(package.PayPrice);
    // FristPresent is a percentage of the price: 500 with 20 gives a gift of 100 and a total of
    // 600.
    const double gift = price * package.FristPresent / 100;
    Node& item = *require(panel);
    item.require<Label>("Text_cash")->setText(shortRupees(price));
    item.require<Label>("Text_give")->setText(shortRupees(gift));
    item.require<Label>("Text_total")->setText(shortRupees(price + gift));
    item.require<Label>("Text_GetP")->setText(fmt::format("{:.14g}%", package.FristPresent));
    item.require<Label>("txt_riginal")->setText(shortRupees(price));
}

void FristpayLayer::pay(const PayPackage& package) {
    EventClientTrack::record(ClientPoint::FIRSTPAY_CONFIRM);
    const auto price = package.PayPrice;
    Purchase purchase{.request = {.Amount = static_cast<double>(price), .PayIdentity = firstChargeIdentity},
                      .repeatsOnlyUpiOrders = true};
    purchase.onSend = [price] { EventTrack::record(TrackExternal::LOBBY_FIRSTPAY_CONFIRM, price); };
    // A reply after the pop-up has closed still counts the offer as used and hands the payment off.
    purchase.onCreated = [layer = Weak<Node>(this)] {
        processState().tabServerAccountInfo.IsUsedPayGift = 1;
        if (auto* self = dynamic_cast<FristpayLayer*>(layer.get())) {
            // Both buttons go off, not just the tapped one, because one order uses up the whole
            // offer.
            for (const auto& [item, button] : panels) {
                self->require<Widget>(button)->setEnabled(false);
            }
        }
    };
    purchase.onLinks = [] {
        EventClientTrack::record(ClientPoint::FIRSTPAY_FROM_PAY);
        EventClientTrack::getInstance().bFistPay = true;
    };
    purchase.onBrowser = [](bool opened) {
        EventClientTrack::record(opened ? ClientPoint::FIRSTPAY_CONFIRM_SUCCESS : ClientPoint::FIRSTPAY_CONFIRM_FAILD);
    };
    handOffPayment(std::move(purchase), *this, sceneAs<Node>());
}

void FristpayLayer::animationRemove() {
    closeStep();
}

void FristpayLayer::closeStep() {
    auto& chain = processState().tLoginPopDialogCallback;
    if (const auto next = chain.find(yl::POP_LAYER::BANKRUPTCY); next != chain.end() && next->second) {
        // The function is copied before the call, so that a callback which erases or replaces its
        // own entry in the chain does not destroy itself while running.
        const auto callback = next->second;
        callback();
    }
    // Without a panel nothing was opened, so there is no closing transition to play.
    if (panel_) {
        close();
    } else {
        removeAtOnce();
    }
}

} // namespace zandrel
