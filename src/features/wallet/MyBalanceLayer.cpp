#include "features/wallet/MyBalanceLayer.h"

#include "account/GlobalUserItem.h"
#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Encoding.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/PopupSession.h"
#include "features/wallet/WithdrawHelpLayer.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "platform/ComponentChannel.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"
#include "ui/LobbyHost.h"
#include "ui/popups/CashoutTipLayer.h"
#include "ui/popups/WithdrawRecordLayer.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* WithdrawLayer = "wallet/WithdrawLayer.csb";
}

namespace {

constexpr double toastSeconds = 2;
constexpr double successToastSeconds = 3;

std::string wholeRupeeText(std::int64_t rupees) {
    return fmt::format("{}{}", rupeeSign, rupees);
}

} // namespace

void MyBalanceLayer::ctor() {
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::WithdrawLayer, *this);
    shopFrame_ = openPopupSession<ShopDetailFrame>(*this, std::bind_front(&MyBalanceLayer::onShopCallBack, this),
                                                   {SUB_GP_GET_WITHDRAWINFO_RESULT, SUB_GP_ASK_WITHDRAW_RESULT});
    initUI();
    queryBalances();
    own(listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { refresh(); }));
    shopFrame_->onGetWithdrawInfo();
}

void MyBalanceLayer::initUI() {
    auto* help = add<WithdrawHelpLayer>();
    help->setVisible(false);
    bindButtons(*root_, {{"btn_exit", &MyBalanceLayer::close},
                         {"btn_record", &MyBalanceLayer::openRecords},
                         {"btn_service", &MyBalanceLayer::openService},
                         {"btn_withdraw", &MyBalanceLayer::withdraw},
                         {"btn_help", [help] { help->setVisible(!help->isVisible()); }}});
    for (std::size_t index = 0; index < amountButtonCount; ++index) {
        bindButton(amountButton(index), [this, index] { chooseAmount(index); });
    }
    form_.emplace(*root_->require("panel_withdrawinfo"));
    refresh();
}

void MyBalanceLayer::close() {
    EventClientTrack::record(ClientPoint::WITHDRAW_CLOSE_BTN);
    scaleTransitionOut(root_);
}

void MyBalanceLayer::onTransitionOutFinish() {
    closePopupSession(*shopFrame_);
    finishRemoval();
}

void MyBalanceLayer::openService() {
    if (ComponentChannel::isEnabled()) {
        ComponentChannel::customer();
    } else if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->popMessageLayer();
    }
}

void MyBalanceLayer::openRecords() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->open(popups::WithdrawRecordLayer, RecordType::Withdrawals, LOWEST_LEVEL);
    }
}

void MyBalanceLayer::queryBalances() {
    auto* lobby = sceneAs<LobbyHost>();
    if (!lobby) {
        return;
    }
    showPopWait();
    lobby->queryUserScoreInfo(whileAlive(*this, [this] {
        dismissPopWait();
        showTotalAndWinnings();
        setText(*root_->require("text_deposited"), rupeeText(loginState().tabAccountInfo.lUserBoundScore));
    }));
}

void MyBalanceLayer::showTotalAndWinnings() {
    const auto& account = loginState().tabAccountInfo;
    setText(*root_->require("text_total"), rupeeText(account.lUserScore));
    setText(*root_->require("text_winnings"), rupeeText(account.withdrawable()));
}

void MyBalanceLayer::refresh() {
    updateWithdrawLimitInfo();
    updateInfo();
    updateWithdrawInfo();
}

void MyBalanceLayer::updateWithdrawLimitInfo() {
    standing_.limits = standing().getWithdrawMaxTimesAndAmout();
    setTextSource(*root_->require("Text_28"), [limits = standing_.limits] {
        const auto text = ExternalFun::replaceAll(tr("withdraw_limits"), "{times}", std::to_string(limits.times));
        return ExternalFun::replaceAll(text, "{amount}", std::to_string(limits.amount / hundredthsPerRupee));
    });
}

void MyBalanceLayer::updateInfo() {
    std::vector<std::int64_t> prices;
    for (const auto& package : offers().getWithDrawData()) {
        prices.push_back(package.PayPrice);
    }
    amounts_ = withdrawAmounts(prices, processState().tabServerAccountInfo.LessWithDrawScore);
    for (std::size_t index = 0; index < amountButtonCount; ++index) {
        auto& button = amountButton(index);
        button.setVisible(index < amounts_.size());
        if (button.isVisible()) {
            setText(*button.require("text_show"), wholeRupeeText(amounts_[index]));
        }
    }
    if (!amounts_.empty()) {
        chooseAmount(lastClickedIndex_ < amounts_.size() ? lastClickedIndex_ : 0);
    }
}

void MyBalanceLayer::updateWithdrawInfo() {
    setText(*root_->require("btn_withdraw/count"), std::to_string(standing_.limits.times - standing_.timesToday));
}

void MyBalanceLayer::chooseAmount(std::size_t index) {
    for (std::size_t each = 0; each < amountButtonCount; ++each) {
        markChoice(amountButton(each), each == index);
    }
    lastClickedIndex_ = index;
    withdrawNum_ = amounts_.at(index);
    setText(*root_->require("txt_select_amount"), wholeRupeeText(withdrawNum_));
    EventClientTrack::record(ClientPoint::WITHDRAW_SWITH_AMOUNT_BTN, withdrawNum_);
}

Widget& MyBalanceLayer::amountButton(std::size_t index) const {
    return *root_->require<Widget>(fmt::format("btn_price_{}", index + 1));
}

void MyBalanceLayer::withdraw() {
    if (!standing().isPayUser()) {
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->open(popups::CashoutTipLayer, SECOND_LEVEL);
        }
        return;
    }
    const auto payout = form_->details();
    standing_.winnings = loginState().tabAccountInfo.withdrawable();
    if (const auto refusal = checkWithdrawal(withdrawNum_, payout, standing_)) {
        if (refusal->point) {
            EventClientTrack::record(*refusal->point);
        }
        showToast(ExternalFun::replaceAll(tr(refusal->textKey), "%d", std::to_string(standing_.limits.times)),
                  toastSeconds);
        return;
    }
    showPopWait();
    shopFrame_->onAskWithdraw(withdrawRequest(withdrawNum_, payout));
    EventClientTrack::record(ClientPoint::WITHDRAW_SUCCESS, withdrawNum_);
}

void MyBalanceLayer::onShopCallBack(const ShopOutcome& outcome) {
    dismissPopWait();
    if (const auto* info = std::get_if<WithdrawInfo>(&outcome)) {
        onWithdrawInfo(info->record);
    } else if (const auto* asked = std::get_if<WithdrawAsked>(&outcome)) {
        onWithdrawResult(asked->record);
    }
}

void MyBalanceLayer::onWithdrawInfo(const CMD_GP_C_GetWithdrawInfoResult& info) {
    if (!info.bSuccessed) {
        return;
    }
    form_->show(info);
    standing_.infoArrived = true;
    standing_.timesToday = info.dwTodayWDtime;
    standing_.amountToday = info.lTodatWDScore;
    updateWithdrawInfo();
}

void MyBalanceLayer::onWithdrawResult(const CMD_GP_C_AskWithdrawResult& result) {
    if (result.bSuccessed) {
        showToast(tr("withdraw_requested"), successToastSeconds);
        user().setUserScore(result.lResultScore);
        showTotalAndWinnings();
        standing_.timesToday = result.dwTodayWDtime;
        standing_.amountToday = result.lTodatWDScore;
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->getUserInfo();
        }
        updateWithdrawInfo();
        requestAudit(result.szOrderID);
    }
    if (!result.szDescribeString.empty()) {
        showToast(ExternalFun::getGameLanguage(result.szDescribeString), toastSeconds);
    }
}

void MyBalanceLayer::requestAudit(const std::string& orderId) {
    doHttpRequest(
        yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
        fmt::format("action=WithDrawAutoAudit&userid={}&orderId={}", currentUserId(), percentEncode(orderId)));
}

} // namespace zandrel
