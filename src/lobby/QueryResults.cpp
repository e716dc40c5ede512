/*
 * Takes each outcome of the query session, stores its figures in the account state and shows the
 * result through the scene. Every outcome but a closed session also counts as proof that the link
 * is up, and the first one after a loss has the balance and user info read again. Handlers mostly
 * update the state first and then send the signals that make screens redraw. Several of them ask
 * for the user type, whose answer may run the step kept for the return to the lobby.
 */
#include "lobby/QueryResults.h"

#include "account/GlobalUserItem.h"
#include "account/LoginDataManager.h"
#include "account/Offers.h"
#include "account/QueryQueueFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/MoneyMath.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "lobby/ClientScene.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/rooms/GameKinds.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Toast.h"
#include "ui/QueryDialog.h"
#include "ui/QueryInfoDialog.h"
#include "ui/popups/BankruptcyLotteryLayer.h"
#include "ui/popups/FirstChargeLayer.h"

namespace zandrel {
namespace {

constexpr int firstChargeClaimed = 1;
// Compared with the number in the server's reply, so the order is part of the protocol: Redeemed
// is 0, Expired 1, UsedUp 2 and ClaimedBefore 3.
enum RedemptionResult { Redeemed, Expired, UsedUp, ClaimedBefore };
// Also matched against the reply by value, from RedeemedCoins at 0 to RedeemedGift at 2.
enum RedemptionType { RedeemedCoins, RedeemedBonus, RedeemedGift };

Money balance(const LoginState& login) {
    return login.tabAccountInfo.lUserScore;
}

void addBonus(Money amount) {
    Money& bonus = processState().tabServerAccountInfo.Bonus;
    bonus = addMoney(bonus, amount);
}

void trackDeposit(const LoginState& login) {
    if (yl::isNormal()) {
        MultiPlatform::getInstance().reqChargeAndSendAfEvent();
        // The exchange clears the flag as it reads it, so the first payment is recorded once,
        // however many deposits follow.
        if (std::exchange(EventClientTrack::getInstance().bFistPay, false)) {
            EventClientTrack::record(ClientPoint::FIRSTPAY_CONFIRM_TIME);
        }
        if (login.bEnterGame && login.nCurGameKind == kinds::teenPatti) {
            EventClientTrack::record(ClientPoint::GAME_ADDCASH_BTN);
        }
    }
    EventClientTrack::record(ClientPoint::SHOP_ADDCASH_SUCCESS);
}

} // namespace

void QueryResults::onReport(const QueryOutcome& outcome) {
    if (std::holds_alternative<SessionClosed>(outcome)) {
        // A game closes the link on purpose, and its return asks for the figures itself.
        linkLost_ = linkLost_ || !login_.bEnterGame;
    } else {
        onLinkUp();
    }
    std::visit(Overloaded{[this](const ServerMessage& message) { onServerMessage(message.record); },
                          [this](const TransferNoticed& transfer) { onTransfer(transfer.record); },
                          [this](const ReliefOffer& offer) { onReliefOffer(offer.record); },
                          [this](const ReliefTaken& relief) { onRelief(relief.record); },
                          [this](const OrderState& order) { onOrderState(order.record); },
                          [this](const ScoreRefreshed& refresh) { onRefreshScore(refresh.record); },
                          [this](const BonusClaimed& bonus) { onBonus(bonus.record); },
                          [this](const VipGiftClaimed& gift) { onVipGift(gift.record); },
                          [this](const UserTypeRead&) { onUserType(); },
                          [this](const FirstChargeClaimed& claim) { onFirstChargeClaim(claim.record); },
                          [this](const CodeRedeemed& redeemed) { onRedemption(redeemed.record); },
                          [](const FirstChargeRead& offer) {
                              // Stored before the signal, so that the buttons redrawn by it read
                              // the new offer.
                              offers().setFirstChargeData(offer.record);
                              sendUserInfo(yl::VT_MSG_REFRESHBTN);
                          },
                          [this](const OperationAnswer& answer) { onOperationAnswer(answer); },
                          [this](const QueriesDone&) { scene_.rooms().onRoomData(); }, [](const auto&) {}},
               outcome);
}

// The exchange clears the flag, so one loss leads to one reading. If the link closes outside a
// game and three answers follow, only the first of them asks for the figures.
void QueryResults::onLinkUp() {
    if (std::exchange(linkLost_, false)) {
        scene_.queryUserScoreInfo();
        scene_.getUserInfo();
    }
}

void QueryResults::onOperationAnswer(const OperationAnswer& answer) {
    switch (answer.code) {
    case QueryOperation::OP_WATCHAD:
        showToast(ExternalFun::getGameLanguage(answer.text), 1);
        scene_.queryUserScoreInfo();
        break;
    case QueryOperation::OP_GET_BONUS:
        // A refused claim may have been paid on a link that broke before its answer came: the figures are read again.
        scene_.queryUserScoreInfo();
        scene_.GetUserType();
        break;
    case QueryOperation::OP_END:
    // An error moves the room handling on just as a normal end does, so it is not left waiting for
    // an answer.
    case QueryOperation::OP_ERROR: scene_.rooms().onRoomData(); break;
    default: break;
    }
}

bool QueryResults::isWheelOpen() const {
    return scene_.getPopLayer(popups::BankruptcyLotteryLayer.name) != nullptr;
}

void QueryResults::onServerMessage(const CMD_GR_SendMessage& message) {
    if (message.cbSendMessageType == MESSAGE_TYPE_LOGIN_ELSEWHERE) {
        EventClientTrack::record(ClientPoint::HALL_LOGIN_ELSEWHERE);
        // The arguments keep the stored data and tell the exit that the account was logged in
        // elsewhere.
        scene_.exitPlaza(true, true);
    } else if (message.cbSendMessageType == MESSAGE_TYPE_SHOP_CHANGED) {
        LoginDataManager::getInstance().refreshShopConfig();
    } else {
        scene_.router().onNotify(message);
    }
}

void QueryResults::onTransfer(const CMD_MB_TransformScoreNotifyResult& transfer) {
    // A positive score change is celebrated and the user info is read again. Otherwise a dialog
    // names the insure amount, and a touch outside does not close it. Both ways end by removing
    // the payment dialog.
    if (transfer.lVariationScore > 0) {
        scene_.playJinbiAnima(transfer.lVariationScore);
        scene_.getUserInfo();
    } else {
        const auto text = ExternalFun::replaceAll(tr("game_info_tip20"), "%s",
                                                  ExternalFun::formatCashScoreText(transfer.lVariationInsure));
        scene_.add<QueryDialog>(text, nullptr, 50.F, QueryDialog::QUERY_SURE)->setCanTouchOutside(false);
    }
    scene_.popups().removeChildByName(payConfirmName);
}

void QueryResults::onReliefOffer(const CMD_GP_QueryBaseEnsureResult& offer) {
    // Zero take times means that there is no relief to claim, so nothing opens.
    if (offer.dwTakeTimes > 0) {
        scene_.openers().popBankRuptcyReward(static_cast<int>(offer.dwTakeTimes), offer.lBaseEnsureBonus);
    }
}

void QueryResults::onRelief(const CMD_GP_BaseEnsureResult& relief) {
    if (relief.bSuccessed) {
        scene_.playJinbiAnima(relief.lGameScore);
        // The reply carries the amount gained and not the new total, so it is added: a balance of
        // 1000 and a relief of 200 give 1200.
        user().setUserScore(addMoney(balance(login_), relief.lGameScore));
    }
    showToast(tr(relief.bSuccessed ? "Get Gold Award Succes" : "Fail To Get GoldAward"), 1);
    // The main layer is told of a refusal too, not only of a success.
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->onBankRuptRewardClaim(relief.bSuccessed);
    }
}

void QueryResults::onOrderState(const CMD_MB_QueryAddScoreResult& order) {
    // The count is both the sign that the order was paid and the amount shown in the animation.
    const bool received = order.lPayNotifyCount > 0;
    if (received) {
        scene_.playJinbiAnima(order.lPayNotifyCount);
    }
    const auto dialog = create<QueryInfoDialog>(tr(received ? "order_received" : "order_failed"), nullptr,
                                                QueryInfoDialog::QUERY_SURE, 40.F);
    dialog->setName("dialog");
    scene_.addPopLayer(dialog);
}

void QueryResults::onRefreshScore(const CMD_GP_RefreshScore& refresh) {
    // The wheel celebrates a deposit itself.
    const bool wheelOpen = isWheelOpen();
    const bool isDeposit = refresh.wRefreshType == REFRESH_TYPE_RECHARGE;
    // Must be worked out before setUserScore below replaces the stored balance. With 500 stored
    // and 800 reported the gain is 300; computed afterwards it would be 0.
    const Money gain = subtractMoney(refresh.lScore, balance(login_));
    if (isDeposit) {
        scene_.GetUserType();
        trackDeposit(login_);
        login_.tabAccountInfo.bRechargeFlag = true;
        if (wheelOpen) {
            // The open wheel gets the gain in this notice, and the coin animation below is left
            // out.
            sendClientNotify(notice::BankruptcyLottery{.score = gain});
        }
    }
    if (gain > 0 && !wheelOpen) {
        // A gain plays the coins. A deposit that leaves the balance no higher than the stored one,
        // such as 800 reported with 800 already stored, gets a text instead, so the player still
        // learns that it arrived.
        scene_.playJinbiAnima(gain);
    } else if (gain <= 0 && isDeposit) {
        showToast(tr("Recharge has arrived"), 1);
    }
    user().setUserScore(refresh.lScore, refresh.lBoundScore);
    scene_.getUserInfo();
    sendClientNotify(yl::CLIENT_MSG_RECHARGE_CLOSE_BANKRUPT);
}

void QueryResults::onBonus(const CMD_GP_GetBonusResult& bonus) {
    scene_.queryUserScoreInfo();
    // A claim changes what the user type says is left to claim: the bonus balance, the wallet's share and the day of
    // the sign-in. Its answer redraws every screen that shows them.
    scene_.GetUserType();
    scene_.playJinbiAnima(bonus.lRewardCount);
    EventClientTrack::record(ClientPoint::BONUS_LQ_SUCCESS);
}

void QueryResults::onVipGift(const CMD_GP_GetSVIPBonusResult& gift) {
    scene_.playJinbiAnima(gift.lBonus);
    // Added before the event and the wealth signal, so that their listeners see the raised bonus.
    addBonus(gift.lBonus);
    events().dispatch(vipGiftEvent, VipGiftNotice{.reply = gift});
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

void QueryResults::onUserType() {
    // The flag is set by the first answer that finds it unset, so the after-login chain starts
    // once and later answers only refresh.
    if (!std::exchange(login_.tabAccountInfo.bFirestPopSign, true)) {
        scene_.openers().startGuider();
    }
    if (login_.bIsOpenVipGift) {
        // Sent without a reply, while onVipGift sends the same event with the claim's result in
        // it.
        events().dispatch(vipGiftEvent, VipGiftNotice{});
    }
    if (scene_.getPopLayer(popups::FirstChargeLayer.name)) {
        // The offer is looked up by name, so one added without a name by popAdvanceGift is not
        // refreshed here.
        scene_.getFirstCharge();
    }
    sendUserInfo(yl::VT_MSG_REFRESHBTN);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
    // A copy, as the step may replace itself.
    if (const auto step = backToLobbyStep_; std::exchange(isFromChangeSceneReq_, false) && step && !isWheelOpen()) {
        // The request flag is cleared by the test whatever the rest of it gives. A step held back
        // by an open wheel is therefore not tried again until a new request sets the flag.
        step();
    }
}

void QueryResults::onFirstChargeClaim(const CMD_GP_ReceiveUserFirstCashResult& claim) {
    if (claim.cbResultCode != firstChargeClaimed) {
        showToast(tr("Claim failed!"), 1);
        return;
    }
    // The award goes to the bonus balance and leaves the score unchanged.
    addBonus(claim.dwAward);
    scene_.playJinbiAnima(claim.dwAward);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

// Every result but Redeemed leaves the method in this switch, three of them with a text and an
// unknown one silently, so the code below deals with successes only.
void QueryResults::onRedemption(const CMD_GP_RedemptionCodeResult& result) {
    switch (result.cbResult) {
    case Redeemed: break;
    case Expired: return showToast(tr("The redemption code has expired"), 3);
    case UsedUp: return showToast(tr("Redemption code has been collected completely"), 3);
    case ClaimedBefore: return showToast(tr("Repeated claim"), 3);
    default: return;
    }
    // A bonus raises only the bonus balance. Coins and gifts raise both the score and the bound
    // score by the same amount: 300 on a score of 1000 and a bound score of 50 gives 1300 and 350.
    if (result.cbType == RedeemedBonus) {
        scene_.playJinbiAnima(result.lScore, RewardAnimation::Bonus);
        addBonus(result.lScore);
        sendUserInfo(yl::VT_MSG_USERWEALTH);
    } else {
        scene_.playJinbiAnima(result.lScore,
                              result.cbType == RedeemedGift ? RewardAnimation::GiftBox : RewardAnimation::Coins);
        user().setUserScore(addMoney(balance(login_), result.lScore),
                            addMoney(login_.tabAccountInfo.lUserBoundScore, result.lScore));
    }
    // Written after any successful code, whatever it paid out.
    store().setBool(enteredGroupKey, true);
}

} // namespace zandrel
