#include "features/wallet/MyBalanceLayer.h"

#include "account/GlobalUserItem.h"
#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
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
#include "net/HttpUtils.h"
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

/// A withdrawal sent whose outcome is not known yet. The server may carry it out unheard when the link falls quiet,
/// so none is sent again, from this panel or one opened later, until its answer comes or today's figures show what
/// became of it. It lasts for the run, and belongs to the player who sent it.
struct PendingWithdrawal {
    std::uint32_t userId = 0;
    std::int64_t rupees = 0;
    std::int64_t timesBefore = 0; ///< Today's withdrawals when it was sent.
};

struct PendingWithdrawals {
    std::optional<PendingWithdrawal> sent;
    /// The session that awaits its answer once the panel that sent it has closed. A panel opened meanwhile takes it
    /// back, so that the answer has one listener and the connection that the session opened is closed with it.
    std::weak_ptr<ShopDetailFrame> handedOver;
};

PendingWithdrawals& pendingWithdrawals() {
    return runtime().obtain<PendingWithdrawals>();
}

/// The pending withdrawal of the player who is logged in.
const PendingWithdrawal* pendingWithdrawal() {
    const auto& sent = pendingWithdrawals().sent;
    return sent && sent->userId == currentUserId() ? &*sent : nullptr;
}

void settleWithdrawal() {
    pendingWithdrawals().sent.reset();
}

/// The session handed over by an earlier panel, if it still waits for the player who is logged in.
std::shared_ptr<ShopDetailFrame> takeHandedOver() {
    auto session = std::exchange(pendingWithdrawals().handedOver, {}).lock();
    if (session && (session->isDie() || !pendingWithdrawal())) {
        closePopupSession(*session);
        return nullptr;
    }
    return session;
}

/// Asks the web API to audit a withdrawal that the server has accepted; the request ends with `owner`.
void requestAudit(Anchor& owner, const std::string& orderId) {
    HttpUtils::getInstance()
        .newRequest(
            "GET", yl::servers().HTTP_URL + yl::WEB_API_PATH,
            fmt::format("action=WithDrawAutoAudit&userid={}&orderId={}", currentUserId(), percentEncode(orderId)))
        ->bind(owner)
        .subscribe([](RequestState, const Json&, const std::string&) {});
}

} // namespace

void MyBalanceLayer::ctor() {
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::WithdrawLayer, *this);
    if (auto handed = takeHandedOver()) {
        handed->moveTo(this);
        handed->setCallBack(std::bind_front(&MyBalanceLayer::onShopCallBack, this));
        shopFrame_ = std::move(handed);
    } else {
        shopFrame_ = openPopupSession<ShopDetailFrame>(*this, std::bind_front(&MyBalanceLayer::onShopCallBack, this),
                                                       {SUB_GP_GET_WITHDRAWINFO_RESULT, SUB_GP_ASK_WITHDRAW_RESULT});
    }
    initUI();
    queryBalances();
    own(listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { refresh(); }));
    // A withdrawal left pending by an earlier panel is settled by today's figures, which come after its answer.
    askedAgain_ = pendingWithdrawal() != nullptr;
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
    if (pendingWithdrawal()) {
        handPendingToLobby();
    } else {
        closePopupSession(*shopFrame_);
    }
    finishRemoval();
}

void MyBalanceLayer::handPendingToLobby() {
    auto* lobby = sceneAs<LobbyHost>();
    if (!lobby) {
        closePopupSession(*shopFrame_);
        return;
    }
    // Tied to the lobby's own node, the session ends as soon as that node starts to leave the screen, and with it
    // this callback: the lobby is never called once it is going.
    shopFrame_->moveTo(&lobby->sceneNode());
    pendingWithdrawals().handedOver = shopFrame_;
    shopFrame_->setCallBack([lobby, session = std::weak_ptr(shopFrame_)](const ShopOutcome& outcome) {
        const auto held = session.lock();
        if (!held) {
            return;
        }
        if (const auto* asked = std::get_if<WithdrawAsked>(&outcome)) {
            settleWithdrawal();
            if (asked->record.bSuccessed) {
                user().setUserScore(asked->record.lResultScore);
                showToast(tr("withdraw_requested"), successToastSeconds);
                requestAudit(lobby->sceneNode(), asked->record.szOrderID);
            }
            if (!asked->record.szDescribeString.empty()) {
                showToast(ExternalFun::getGameLanguage(asked->record.szDescribeString), toastSeconds);
            }
        } else if (std::holds_alternative<SessionConnected>(outcome)) {
            // The answer went with the old link; today's figures tell what became of the withdrawal.
            held->onGetWithdrawInfo();
            return;
        } else if (const auto* info = std::get_if<WithdrawInfo>(&outcome); info && info->record.bSuccessed) {
            if (const auto* pending = pendingWithdrawal()) {
                const bool carriedOut = info->record.dwTodayWDtime > pending->timesBefore;
                showToast(tr(carriedOut ? "withdraw_requested" : "withdraw_not_made"), successToastSeconds);
                settleWithdrawal();
            }
            lobby->queryUserScoreInfo();
        } else {
            return;
        }
        lobby->getUserInfo();
        closePopupSession(*held);
    });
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
    // Until the server answers, the figures the lobby last heard stand, never a made-up ₹0.
    showBalances();
    showPopWait();
    lobby->queryUserScoreInfo(whileAlive(*this, [this] {
        dismissPopWait();
        showBalances();
    }));
}

void MyBalanceLayer::showBalances() {
    showTotalAndWinnings();
    setText(*root_->require("text_deposited"), rupeeText(loginState().tabAccountInfo.lUserBoundScore));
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
    // A pending withdrawal that the lobby has settled meanwhile.
    showPending();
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
    if (pendingWithdrawal()) {
        return;
    }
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
    pendingWithdrawals().sent =
        PendingWithdrawal{.userId = currentUserId(), .rupees = withdrawNum_, .timesBefore = standing_.timesToday};
    askedAgain_ = false;
    showPending();
    shopFrame_->onAskWithdraw(withdrawRequest(withdrawNum_, payout));
    EventClientTrack::record(ClientPoint::WITHDRAW_SUCCESS, withdrawNum_);
}

void MyBalanceLayer::showPending() {
    const auto* pending = pendingWithdrawal();
    root_->require<Widget>("btn_withdraw")->setEnabled(pending == nullptr);
    root_->require("txt_amount_title")->setVisible(pending == nullptr);
    root_->require("txt_select_amount")->setVisible(pending == nullptr);
    root_->require("panel_pending")->setVisible(pending != nullptr);
    if (pending) {
        setTextSource(*root_->require("txt_pending"), [rupees = pending->rupees] {
            return ExternalFun::replaceAll(tr("withdraw_pending"), "{amount}", wholeRupeeText(rupees));
        });
    }
}

void MyBalanceLayer::onShopCallBack(const ShopOutcome& outcome) {
    if (std::holds_alternative<SessionConnected>(outcome)) {
        askAgainAfterLink();
        return;
    }
    dismissPopWait();
    if (const auto* info = std::get_if<WithdrawInfo>(&outcome)) {
        onWithdrawInfo(info->record);
    } else if (const auto* asked = std::get_if<WithdrawAsked>(&outcome)) {
        settleWithdrawal();
        showPending();
        onWithdrawResult(asked->record);
    }
}

void MyBalanceLayer::askAgainAfterLink() {
    // The answer went with the old link; what the server did shows in today's figures.
    if (!pendingWithdrawal()) {
        return;
    }
    askedAgain_ = true;
    shopFrame_->onGetWithdrawInfo();
}

void MyBalanceLayer::settlePending(const CMD_GP_C_GetWithdrawInfoResult& info) {
    const auto* pending = pendingWithdrawal();
    if (!pending || !askedAgain_ || !info.bSuccessed) {
        return;
    }
    const bool carriedOut = info.dwTodayWDtime > pending->timesBefore;
    settleWithdrawal();
    showPending();
    showToast(tr(carriedOut ? "withdraw_requested" : "withdraw_not_made"), successToastSeconds);
    // Only now is the server known to have dealt with the withdrawal. Balances asked for while it was pending may
    // predate it, or have been given up on while the server did not answer: they are asked for again.
    queryBalances();
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->getUserInfo();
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
    settlePending(info);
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
        requestAudit(*this, result.szOrderID);
    }
    if (!result.szDescribeString.empty()) {
        showToast(ExternalFun::getGameLanguage(result.szDescribeString), toastSeconds);
    }
}

} // namespace zandrel
