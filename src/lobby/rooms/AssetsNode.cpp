/*
 * Shows the player's cash and bonus in a strip, with buttons for adding cash, withdrawing and the
 * current offers. `ctor` loads the layout, binds the controls and fills in the amounts, then
 * subscribes to user-info notifications, which redraw the amounts or the offers. Touches open
 * pop-ups through the host, and the host decides about the two offers.
 */
#include "lobby/rooms/AssetsNode.h"

#include "account/Offers.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/Touches.h"
#include "lobby/plaza/Wallet.h"
#include "presentation/Layouts.h"
#include "ui/TransitionLayer.h"
#include "ui/popups/AddMoneyLayer.h"
#include "ui/popups/BandingLayer.h"
#include "ui/popups/BandingParam.h"
#include "ui/popups/BonusTranseer.h"
#include "ui/popups/MyBalanceLayer.h"

namespace zandrel {
namespace {

constexpr int popupLevel = TransitionLayer::LOWEST_LEVEL;

} // namespace

void AssetsNode::ctor() {
    setName("AssetsNode");
    // The node takes its size from the loaded layout, so whoever places the strip can measure it.
    setSize(ExternalFun::loadCSB(yl::csbName::AssetsNode, *this)->size());
    bindControls();
    showCash(*this);
    showBonus(*this);
    refreshOffers();
    // The cash and gold-mode switches are read once here; the notifications below do not look at
    // them for these four controls.
    require("btn_refresh_cash")->setVisible(clientConfig().isCashOpen());
    require("btn_withdraw")->setVisible(clientConfig().isCashOpen());
    require("coinBonus")->setVisible(isGoldMode());
    require("Image_16")->setVisible(isGoldMode());

    own(listenUserInfo([this](yl::NotifyCode code) {
        if (code == yl::VT_MSG_USERWEALTH || code == yl::VT_CULB_DIAMOND_NOTIFY) {
            // The bonus too: a collection from the wallet, which this strip opens, moves money out of it.
            showBonus(*this);
            showCash(*this);
        } else if (code == yl::VT_MSG_REFRESHBTN) {
            refreshOffers();
        }
    }));
}

void AssetsNode::bindControls() {
    const auto bind = [this](const char* name, std::function<void()> action) {
        // `require` looks below this node, so the layout has to be loaded before the controls are
        // bound.
        onTouchDown(*require<Widget>(name), std::move(action));
    };
    bind("coinContent", [this] { addCash(); });
    bind("btn_withdraw", [this] { withdraw(); });
    bind("btn_fristpay", [this] { host_.popOffer(PlazaHost::Offer::FirstCharge); });
    bind("coinBonus", [this] { host_.open(popups::BonusTranseer, popupLevel); });
    bind("btnBankruptcy", [this] { host_.popOffer(PlazaHost::Offer::Bankruptcy); });
}

void AssetsNode::refreshOffers() {
    require("btn_fristpay")->setVisible(clientConfig().isCashOpen() && offers().needShowFirstCharge());
    require("btnBankruptcy")->setVisible(hasBankruptcyOffer());
}

void AssetsNode::addCash() {
    // The current game kind is cleared before the pop-up is opened.
    loginState().nCurGameKind = 0;
    host_.open(popups::AddMoneyLayer, AddMoneyParam{}, popupLevel);
}

void AssetsNode::withdraw() {
    // Asks for the binding each time until there is one. `PlazaOpeners::popMyBalanceLayer` limits
    // that by the day, but no daily gate is consulted or used up here.
    if (needsWithdrawBinding()) {
        host_.open(popups::BandingLayer, BandingParam{}, popupLevel);
    } else {
        host_.open(popups::MyBalanceLayer, popupLevel);
    }
}

} // namespace zandrel
