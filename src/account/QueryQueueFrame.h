#pragma once

#include "account/UserParts.h"
#include "engine/core/EventDispatcher.h"
#include "foundation/NotifyCodes.h"
#include "net/ReportingSession.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/LobbyRecords.h"

#include <deque>

namespace zandrel {

/// The stored time of the last deposit that arrived, in seconds since the epoch.
inline constexpr const char* lastDepositTimeKey = "LastSuccessTime";

/// The value of the event `yl::SVIP_BONUS_NOTIFY`: how the claim of a VIP gift ended.
struct VipGiftNotice {
    int code = 0; ///< `SESSION_CB_FAILED` for a refusal, whose text is `msg`.
    std::string msg{};
    CMD_GP_GetSVIPBonusResult reply{};
};
inline constexpr EventKey<VipGiftNotice> vipGiftEvent{yl::SVIP_BONUS_NOTIFY};

enum class QueryOperation {
    OP_ERROR = 50000,
    OP_ROOMPARAM,
    OP_QUERYTRUMPET,
    OP_QUERYUSERINFO,
    OP_QUERYROOM,
    OP_GET_USER_TYPE,
    OP_SEND_FCMTOKEN,
    OP_WATCHAD,
    OP_SCORENOTIFY,
    OP_END,
    OP_BASEENSURE_TAKE,
    OP_HEART_BEAT,
    OP_QUERY_ADDSCORE,
    OP_QUERY_BASE_ENSURE,
    OP_EVENT_TRACK,
    OP_GET_BONUS,
    OP_TASK_PERFORM,
    OP_GET_SVIP_BONUS,
    OP_GET_FIRST_CHARGE,
    OP_CLAIM_FIRST_CHARGE,
    OP_REDEEM,
    QUERY_USER_SCORE,
    OP_SEND_ADID,
};

/// `tabServerAccountInfo` has been replaced.
using UserTypeRead = Done<SUB_GP_GET_USER_TYPE_RESULT>;
/// The owner sets the balance.
using ScoreRefreshed = Reply<SUB_GP_REFRESH_SCORE, CMD_GP_RefreshScore>;
/// Both balances have been set.
using TransferNoticed = Reply<SUB_MB_TRANSFORM_SCORE_NOTIFY_RESULT, CMD_MB_TransformScoreNotifyResult>;
using ServerMessage = Reply<SUB_GC_PAOMADENG_SYSTEM_MESSAGE, CMD_GR_SendMessage>;
using ReliefOffer = Reply<SUB_GP_QUERY_BASEENSURE_RESULT, CMD_GP_QueryBaseEnsureResult>;
/// The owner adds the amount.
using ReliefTaken = Reply<SUB_GP_BASEENSURE_RESULT, CMD_GP_BaseEnsureResult>;
using OrderState = Reply<SUB_GP_QUERY_ADDSCORE_RESULT, CMD_MB_QueryAddScoreResult>;
using BonusClaimed = Reply<SUB_GP_GET_BONUS_RESULT, CMD_GP_GetBonusResult>;
using VipGiftClaimed = Reply<SUB_GP_GET_SVIP_BONUS_RESUL, CMD_GP_GetSVIPBonusResult>;
using FirstChargeRead = Reply<SUB_GP_GET_USER_FIRST_CASH_RESULT, CMD_GP_UserFirstCashResult>;
using FirstChargeClaimed = Reply<SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT, CMD_GP_ReceiveUserFirstCashResult>;
using CodeRedeemed = Reply<SUB_GP_REDEMPTION_CODE_RESULT, CMD_GP_RedemptionCodeResult>;
using UserScoreRead = Reply<SUB_GP_QUERY_USER_SCORE_RESULT, CMD_GP_QueryUserScoreResult>;
/// The room query has set `m_enterServerInfo`, or the queue was empty.
using QueriesDone = Done<QueryOperation::OP_END>;
/// A refusal, or the prize for an advert, under the latest operation, with the server's text.
struct OperationAnswer {
    QueryOperation code = QueryOperation::OP_ERROR;
    std::string text;
};

using QueryOutcome = std::variant<SessionClosed, UserTypeRead, ScoreRefreshed, TransferNoticed, ServerMessage,
                                  ReliefOffer, ReliefTaken, OrderState, BonusClaimed, VipGiftClaimed, FirstChargeRead,
                                  FirstChargeClaimed, CodeRedeemed, UserScoreRead, QueriesDone, OperationAnswer>;

/// The lobby's standing session: its own requests and the server's pushes. It connects when it must, and `init` on a
/// new connection sends the last request again.
class QueryQueueFrame : public ReportingSession<QueryOutcome> {
public:
    using OP_ENUM = QueryOperation;
    using enum QueryOperation;

    struct Query {
        OP_ENUM nOprateCode = OP_END;
        bool attParam = false; ///< Of the room query: the player is locked in a room.
    };

    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit QueryQueueFrame(SessionManager& manager) : QueryQueueFrame(manager, loginState()) {}
    QueryQueueFrame(SessionManager& manager, LoginState& login) : ReportingSession(manager), login_(login) {}

    void onGetUserType() { begin(OP_GET_USER_TYPE); }
    void onQueryUserScore() { begin(QUERY_USER_SCORE); }
    void onQueryScoreNotify() { begin(OP_SCORENOTIFY); }
    void onQueryAddScore() { begin(OP_QUERY_ADDSCORE); }
    void onQueryBaseEnsure() { begin(OP_QUERY_BASE_ENSURE); }
    void onTakeBaseEnsure() { begin(OP_BASEENSURE_TAKE); }
    void onGetFirstCharge() { begin(OP_GET_FIRST_CHARGE); }
    /// The server knows the tier.
    void onClaimFirstCharge() { begin(OP_CLAIM_FIRST_CHARGE); }
    void onHeartbeat() { begin(OP_HEART_BEAT); }
    void onGetBonus(std::uint32_t BonusID, std::uint32_t GoldType);
    void onGetSVIPBonus(std::uint16_t SVIP);
    void onTaskPerform(std::uint16_t wTaskID);
    void onRedeem(std::string Redeemcode);
    void onGetWatchADPrize(std::uint8_t nChannelId);
    void OnSendFCMToken(std::string token);
    void OnSendADID(std::string advertisingId);
    void onEventTrack(std::uint32_t pTrackerID, std::uint32_t pTrackerInfo = 0);

    /// The queue never advances by itself. Any packet but a generic result takes its head off, answered or not.
    void addToQueryList(Query query) { queue_.push_back(query); }
    /// Sends the head of the queue. With none it reports `QueriesDone` and answers false.
    bool startQuery();
    bool checkQueryList() { return startQuery(); }
    [[nodiscard]] std::size_t queueLength() const { return queue_.size(); }

    void onConnectCompeleted() override;
    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    /// The arguments that each operation was last given.
    struct Arguments {
        bool lockedInRoom = false;
        std::uint32_t bonusId = 0;
        std::uint32_t goldType = 0;
        std::uint16_t vipGift = 0;
        std::uint16_t taskId = 0;
        std::uint8_t advertChannel = 0;
        std::uint32_t trackerId = 0;
        std::uint32_t trackerInfo = 0;
        std::string redeemCode;
        std::string pushToken;
        std::string advertisingId;
    };

    void begin(OP_ENUM operation);
    [[nodiscard]] std::optional<OutPutStream> buildRequest() const;

    bool onSubOperateSuccess(InputStream& body);
    bool onSubOperateFailure(InputStream& body);
    bool onPropertyService(std::uint16_t sub, InputStream& body);
    bool onUserService(std::uint16_t sub, InputStream& body);
    bool onTransferNotice(const CMD_MB_TransformScoreNotifyResult& notice);
    bool onRefreshScore(const CMD_GP_RefreshScore& refresh);
    /// Reports a reply. It counts as consumed only when there is no owner to hear of it.
    bool handOver(Outcome outcome);

    /// The account's ids, insured balance and deposit mark, the game kind, the trumpets.
    LoginState& login_;
    OP_ENUM operation_ = OP_ERROR;
    Arguments arguments_;
    std::deque<Query> queue_;
};

} // namespace zandrel
