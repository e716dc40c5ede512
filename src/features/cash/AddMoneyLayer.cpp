#include "features/cash/AddMoneyLayer.h"

#include "account/LoginDataManager.h"
#include "account/Offers.h"
#include "account/UserParts.h"
#include "features/cash/DepositHelp.h"
#include "features/cash/Figures.h"
#include "features/cash/OfferRules.h"
#include "foundation/ResourceNames.h"
#include "platform/ComponentChannel.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LobbyHost.h"
#include "ui/popups/WithdrawRecordLayer.h"

namespace zandrel {
namespace {

constexpr std::size_t buttonCount = 8;

PayPackages shownPackages() {
    PayPackages packages = offers().getRechargeData();
    packages.resize(std::min(packages.size(), buttonCount));
    return packages;
}

} // namespace

void AddMoneyLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::ShopLayer, *this);
    // Bound before the packages are there, so that a failed fetch traps nobody.
    bindButtons(*root, {{"btn_exit", &AddMoneyLayer::onClose},
                        {"btn_addcash", &AddMoneyLayer::order},
                        {"btn_service", &AddMoneyLayer::openService},
                        {"btn_recored", &AddMoneyLayer::openRecords}});
    for (std::size_t index = 0; index < buttonCount; ++index) {
        auto* button = buttons_.emplace_back(root->require<Widget>(fmt::format("btn_price_{}", index + 1)));
        bindButton(*button, [this, index] { choose(index); });
        cash::pulse(*button->require("image_gift"), 1.3F, 1.1F, 0.6);
    }
    if (offers().getRechargeData().empty()) {
        fillButtons();
        LoginDataManager::getInstance().getLoginData(*this, [this] { build(); });
    } else {
        build();
    }
}

void AddMoneyLayer::build() {
    fillButtons();
    const auto wanted = cash::defaultDepositPrice(offers().getRechargeData(), param_.preferedPrice);
    const auto packages = shownPackages();
    for (std::size_t index = packages.size(); index-- > 0;) {
        if (packages[index].PayPrice == wanted) {
            choose(index);
            break;
        }
    }
    if (param_.gameFastEntry) {
        setAmount(param_.preferedPrice.value_or(0));
        setGameFastEntry(true);
    }
    own(listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { refresh(); }));
}

void AddMoneyLayer::fillButtons() {
    const auto packages = shownPackages();
    cash::show(*this, "no_packages", packages.empty());
    require<Widget>("btn_addcash")->setEnabled(!packages.empty());
    for (std::size_t index = 0; index < buttonCount; ++index) {
        Widget& button = *buttons_[index];
        button.setVisible(index < packages.size());
        if (index < packages.size()) {
            const PayPackage& package = packages[index];
            cash::write(button, "text_pay", std::to_string(package.PayPrice));
            cash::write(button, "text_get", cash::plainNumber(cash::advertisedTotal(package)));
            cash::write(button, "text_show",
                        "+" + cash::plainNumber(package.FristPresent + package.PresentScore) + "%");
        }
    }
}

void AddMoneyLayer::refresh() {
    fillButtons();
    if (chosen_) {
        choose(*chosen_);
    }
}

void AddMoneyLayer::setAmount(std::int64_t rupees) {
    const auto packages = shownPackages();
    if (const auto found = std::ranges::find(packages, rupees, &PayPackage::PayPrice); found != packages.end()) {
        choose(static_cast<std::size_t>(found - packages.begin()));
    }
}

void AddMoneyLayer::choose(std::size_t index) {
    const auto packages = shownPackages();
    if (index >= packages.size()) {
        return;
    }
    chosen_ = index;
    for (Widget* button : buttons_) {
        const bool isChosen = button == buttons_[index];
        button->setSelected(isChosen);
        button->setTouchEnabled(!isChosen);
    }
    const auto gain = cash::gainOf(packages[index]);
    request_.Amount = gain.cash;
    request_.PayIdentity = packages[index].PayIdentity;
    cash::write(*this, "text_cash", cash::price(gain.cash));
    cash::write(*this, "text_cashback", cash::price(gain.cashBack));
    cash::write(*this, "text_bonus", cash::price(gain.bonus));
    cash::write(*this, "text_totalGet", cash::price(gain.total()));
    if (isGameFastPay_) {
        EventTrack::record(TrackExternal::GAME_FAST_PAY_NUM, gain.cash);
    } else {
        EventClientTrack::record(ClientPoint::SHOP_SWITH_AMOUNT_BTN, gain.cash);
    }
}

void AddMoneyLayer::order() {
    Purchase deposit{request_};
    deposit.onSend = [amount = request_.Amount] {
        EventClientTrack::record(ClientPoint::SHOP_ADDCASH_CONFIRM, amount);
    };
    deposit.onBrowser = [](bool opened) {
        EventClientTrack::record(opened ? ClientPoint::SHOP_FROM_SUCCESS : ClientPoint::SHOP_FROM_FAILD);
    };
    buy(std::move(deposit));
}

void AddMoneyLayer::openService() {
    if (ComponentChannel::isEnabled()) {
        ComponentChannel::customer();
    } else {
        sendClientNotify(notice::PopView{.param = "ServiceLayer"});
    }
}

void AddMoneyLayer::openRecords() {
    askLobby([](LobbyHost& lobby) { lobby.open(popups::WithdrawRecordLayer, RecordType::Deposits, LOWEST_LEVEL); });
}

void AddMoneyLayer::onClose() {
    leave([this] {
        askLobby(&LobbyHost::queryScoreNotify);
        if (isGameFastPay_) {
            EventTrack::record(TrackExternal::GAME_FAST_PAY_EXIT);
        } else {
            EventClientTrack::record(ClientPoint::SHOP_CLOSE_BTN);
        }
        if (param_.brokenTag) {
            sendUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE);
        }
    });
}

void AddMoneyLayer::onTransitionInFinish() {
    showDialog(cash::createContactPrompt());
    CashPopup::onTransitionInFinish();
}

void AddMoneyLayer::onTransitionOutFinish() {
    if (jumpToPay_) {
        showDialog(cash::createRechargeTip());
    }
    CashPopup::onTransitionOutFinish();
}

void AddMoneyLayer::showDialog(const std::shared_ptr<Node>& dialog) const {
    if (dialog) {
        askLobby([&dialog](LobbyHost& lobby) { lobby.addPopLayer(dialog); });
    }
}

} // namespace zandrel
