#include "features/cash/BankruptcyLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "features/cash/Figures.h"
#include "foundation/ClientConfig.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/PopupChain.h"

namespace zandrel {
namespace {

struct PackNodes {
    const char* panel;
    const char* button;
};

constexpr std::array packNodes{PackNodes{"pay_item100", "btn_pay100"}, PackNodes{"pay_item500", "btn_pay500"}};

void fillPack(const Node& panel, const cash::GiftPack& pack) {
    cash::write(panel, "Text_cash", cash::price(pack.PayPrice));
    cash::write(panel, "Text_give", cash::price(pack.send_bonus));
    cash::write(panel, "Text_extra_cash", cash::price(pack.send_amount));
    cash::write(panel, "Text_total", cash::price(pack.PayPrice + pack.send_bonus + pack.send_amount));
    cash::write(panel, "Text_GetP", cash::plainNumber(pack.percent) + "%");
    cash::write(panel, "txt_riginal", cash::price(pack.PayPrice));
}

} // namespace

void BankruptcyLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::BankruptcyLayer, *this);
    bindButtons(*root, {{"btn_close", &BankruptcyLayer::onClose},
                        {packNodes[0].button, [this] { goToPay(0); }},
                        {packNodes[1].button, [this] { goToPay(1); }}});
    for (const PackNodes& nodes : packNodes) {
        cash::pulse(*require(nodes.button), 1, 0.9F);
    }
    EventClientTrack::record(ClientPoint::BANKRUPTCY_POP_SUCCESS);
    registerEventListenr();
    requestBankruptcyInfo();
}

void BankruptcyLayer::requestBankruptcyInfo() {
    showPopWait();
    const auto onReply = [this](const std::optional<Json>& reply, const std::optional<std::string>&) {
        dismissPopWait();
        packs_ = cash::giftPacksOf(reply.value_or(Json()));
        if (packs_.empty()) {
            animationRemove();
        } else {
            updateUiFromNet();
        }
    };
    const auto query = fmt::format("action=getbankruptcyinfo&userid={}&ClientType={}",
                                   loginState().tabAccountInfo.dwUserID, clientConfig().ClientType);
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", query, whileAlive(this, onReply));
}

void BankruptcyLayer::updateUiFromNet() {
    for (std::size_t index = 0; index < packNodes.size(); ++index) {
        cash::show(*this, packNodes[index].panel, index < packs_.size());
        if (index < packs_.size()) {
            fillPack(*require(packNodes[index].panel), packs_[index]);
        }
    }
    cash::show(*this, "panel_major", true);
    open(require("panel_major"));
}

void BankruptcyLayer::goToPay(std::size_t index) {
    const double rupees = packs_.at(index).PayPrice;
    Purchase gift{.request = {.Amount = rupees, .PayIdentity = PAY_BANKRUPTCY}, .followsLinksOfRefusal = true};
    gift.onSend = [rupees] { EventClientTrack::record(ClientPoint::BANKRUPTCY_FROM_PAY, rupees); };
    gift.onCreated = [disable = whileAlive(this, [this] { disablePacks(); })] {
        processState().tabServerAccountInfo.IsUsedPayGift = 1;
        disable();
    };
    gift.onLinks = [] {
        store().setBool("bBankruptcy", false);
        sendUserInfo(yl::VT_MSG_REFRESHBTN);
    };
    gift.onBrowser = [](bool opened) {
        EventClientTrack::record(opened ? ClientPoint::BANKRUPTCY_PAY_SUCCESS : ClientPoint::BANKRUPTCY_PAY_FAILD);
    };
    buy(std::move(gift));
}

void BankruptcyLayer::disablePacks() {
    for (const PackNodes& nodes : packNodes) {
        auto* button = require<Widget>(nodes.button);
        button->setEnabled(false);
        cash::stopPulse(*button);
    }
}

void BankruptcyLayer::onClose() {
    leave([this] {
        EventClientTrack::record(ClientPoint::BANKRUPTCY_CLOSE_BTN);
        if (brokenTag_) {
            sendUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE);
        }
        runFollowUps();
    });
}

void BankruptcyLayer::animationRemove() {
    leave([this] { runFollowUps(); });
}

void BankruptcyLayer::runFollowUps() const {
    continueChainAfter(yl::POP_LAYER::BANKRUPTCY);
    if (param_.afterCloseCb) {
        param_.afterCloseCb();
    }
}

} // namespace zandrel
