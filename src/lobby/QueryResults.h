#pragma once

#include "account/QueryQueueFrame.h"
#include "account/UserParts.h"

#include <functional>

namespace zandrel {

class ClientScene;

/// What the lobby does with the replies and pushes that its standing session reports.
class QueryResults {
public:
    QueryResults(ClientScene& scene, LoginState& login) : scene_(scene), login_(login) {}

    void onReport(const QueryOutcome& outcome);

    /// The next user-type reply runs the back-to-lobby step.
    void noteMainLayerShown() { isFromChangeSceneReq_ = true; }
    void setBackToLobbyStep(std::function<void()> step) { backToLobbyStep_ = std::move(step); }
    /// The login link is up and the server heard from. When the link was lost in the lobby meanwhile, every figure
    /// shown is asked for again: a server that started again may hold other figures than those that it last sent.
    void onLinkUp();

private:
    void onOperationAnswer(const OperationAnswer& answer);
    void onServerMessage(const CMD_GR_SendMessage& message);
    void onTransfer(const CMD_MB_TransformScoreNotifyResult& transfer);
    void onReliefOffer(const CMD_GP_QueryBaseEnsureResult& offer);
    void onRelief(const CMD_GP_BaseEnsureResult& relief);
    void onOrderState(const CMD_MB_QueryAddScoreResult& order);
    void onRefreshScore(const CMD_GP_RefreshScore& refresh);
    void onBonus(const CMD_GP_GetBonusResult& bonus);
    void onVipGift(const CMD_GP_GetSVIPBonusResult& gift);
    void onUserType();
    void onFirstChargeClaim(const CMD_GP_ReceiveUserFirstCashResult& claim);
    void onRedemption(const CMD_GP_RedemptionCodeResult& result);
    [[nodiscard]] bool isWheelOpen() const;

    ClientScene& scene_;
    /// The account: its balance, its first deposit and sign-in marks, the entered game, the VIP gift.
    LoginState& login_;
    std::function<void()> backToLobbyStep_;
    bool isFromChangeSceneReq_ = false;
    /// The standing session's link closed while the lobby showed, and the figures have not been asked for since.
    bool linkLost_ = false;
};

} // namespace zandrel
