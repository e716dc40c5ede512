/*
 * Takes the packets that arrive on the session, applies them to the login state and the user
 * record, and reports them to the owner. onSocketEvent tries the generic results first, under any
 * main command, and these leave the queue alone. Other packets go to the user or property handler
 * by main command, and then the head of the queue is dropped. The handlers' boolean result says
 * whether the packet was consumed; for replies passed through handOver that depends on whether an
 * owner is listening.
 */
#include "account/GlobalUserItem.h"
#include "account/QueryQueueFrame.h"
#include "account/ServiceFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"

namespace zandrel {
namespace {

// A wKindID of 0 means that there is no room to enter: only m_enterServerInfo is cleared, and the
// lock and the private flag keep their values. For a real room all three are set, and
// dwLockServerID is what a later locked room query sends.
void storeRoom(const tagGameServer& room) {
    GlobalUserItem& record = user();
    if (room.wKindID == 0) {
        record.m_enterServerInfo.reset();
        return;
    }
    record.m_enterServerInfo = GameRoom{room};
    record.tabAccountInfo.dwLockServerID = room.wServerID;
    record.bPrivateRoom = room.wServerType == yl::GAME_GENRE_PERSONAL;
}

// The five strings are pieces of one JSON text and are joined before parsing, since a piece alone
// need not be valid. Text that does not parse, or a bare value such as 5, leaves the stored info
// as it was and records GAME_DATA_FAIL.
void storeUserType(const CMD_GP_QueryUserTypeResult& reply) {
    const auto json =
        Json::parse(reply.szJsonStr1 + reply.szJsonStr2 + reply.szJsonStr3 + reply.szJsonStr4 + reply.szJsonStr5);
    if (json && (json->isObject() || json->isArray())) {
        processState().tabServerAccountInfo = ServerAccountInfo::fromJson(*json);
    } else {
        EventTrack::record(TrackExternal::GAME_DATA_FAIL);
    }
}

void noteDeposit(AccountInfo& account, const CMD_GP_RefreshScore& refresh) {
    // A server's number may be anything, so its distance from the balance is checked.
    Money deposited = 0;
    // The new balance less the one still held: 500 held and 800 reported records 300. When the
    // subtraction overflows, 0 is recorded.
    EventTrack::record(TrackExternal::PAP_ADJUST_SCORE,
                       __builtin_sub_overflow(refresh.lScore, account.lUserScore, &deposited) ? 0 : deposited);
    account.bRechargeFlag = true;
    store().setInteger(lastDepositTimeKey, wallClock().now());
}

void requestMailbox() {
    PopLayerRequest mailbox;
    mailbox.popLayer = yl::POP_LAYER::MAIL;
    mailbox.GuidType = yl::Guid_Type::Logon;
    requestPopLayer(mailbox);
}

/// Reads a reply after which the wallet displays must refresh.
template <WireRecord Record>
Record readAndAnnounce(InputStream& body) {
    const auto record = read_netdata<Record>(body);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
    return record;
}

} // namespace

bool QueryQueueFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    // The generic results come under any main command.
    if (sub == SUB_GP_OPERATE_SUCCESS) {
        return onSubOperateSuccess(body);
    }
    if (sub == SUB_GP_OPERATE_FAILURE) {
        return onSubOperateFailure(body);
    }
    const bool consumed = (main == MDM_GP_USER_SERVICE && onUserService(sub, body)) ||
                          (main == MDM_GP_PROPERTY && onPropertyService(sub, body));
    // Removed after the handlers have run, so code called from a report still counts the answered
    // query in queueLength.
    if (!queue_.empty()) {
        queue_.pop_front();
    }
    return consumed;
}

bool QueryQueueFrame::onSubOperateSuccess(InputStream& body) {
    const auto result = readOperateResult(body);
    // Of the successes only the advert prize is reported; the others, and a body that cannot be
    // read, are left unconsumed.
    if (!result || result->nMessageID != SUB_GP_WATCHAD_PRIZE) {
        return false;
    }
    report(OperationAnswer{operation_, result->szDescribe});
    return true;
}

bool QueryQueueFrame::onSubOperateFailure(InputStream& body) {
    const auto result = readOperateResult(body);
    if (!result) {
        return false;
    }
    // The extra step is chosen by operation_, the last one begun, and not by the message id in the
    // result. The VIP gift refusal goes out as an event as well as in the common report below.
    if (operation_ == OP_GET_BONUS) {
        EventClientTrack::record(ClientPoint::BONUS_LQ_FAILD);
    } else if (operation_ == OP_GET_SVIP_BONUS) {
        events().dispatch(vipGiftEvent, VipGiftNotice{SESSION_CB_FAILED, result->szDescribe});
    }
    report(OperationAnswer{operation_, result->szDescribe});
    return true;
}

bool QueryQueueFrame::onPropertyService(std::uint16_t sub, InputStream& body) {
    if (sub != SUB_GP_QUERY_SINGLE_RESULT) {
        return false;
    }
    login_.nLargeTrumpetCount = read_netdata<CMD_GP_PropertyQuerySingleResult>(body).dwItemCount;
    return true;
}

bool QueryQueueFrame::handOver(Outcome outcome) {
    // Read before the report, because the callback could change the registration while it runs.
    const bool unheard = !hasCallback();
    report(std::move(outcome));
    return unheard;
}

bool QueryQueueFrame::onTransferNotice(const CMD_MB_TransformScoreNotifyResult& notice) {
    login_.tabAccountInfo.lUserInsure = notice.lNowInsureScore;
    user().setUserScore(notice.lNowScore);
    // With no owner to hear the report, bRechargeFlag is what remains to show that a transfer came
    // in.
    if (!hasCallback()) {
        login_.tabAccountInfo.bRechargeFlag = true;
    }
    return handOver(TransferNoticed{notice});
}

bool QueryQueueFrame::onRefreshScore(const CMD_GP_RefreshScore& refresh) {
    if (refresh.wRefreshType == REFRESH_TYPE_RECHARGE) {
        // Must come before handOver: the owner sets the balance on ScoreRefreshed, and the deposit
        // would then be measured against the new balance and come out as 0.
        noteDeposit(login_.tabAccountInfo, refresh);
    }
    return handOver(ScoreRefreshed{refresh});
}

bool QueryQueueFrame::onUserService(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    // Consumed without reading the body.
    case SUB_GP_USER_INDIVIDUAL: return true;
    case SUB_GP_NEW_MESSAGE: requestMailbox(); return true;
    case SUB_MB_UPDATE_SCORE_RESULT:
        user().setUserScore(read_netdata<CMD_MB_UpdateScoreResult>(body).lScore);
        return true;
    case SUB_GP_QUERY_USER_GAME_DATA_RESULT:
        // Stored before the report, so that whoever hears QueriesDone finds m_enterServerInfo up
        // to date.
        storeRoom(read_netdata<tagGameServer>(body));
        return handOver(QueriesDone{});
    case SUB_GP_GET_USER_TYPE_RESULT:
        storeUserType(read_netdata<CMD_GP_QueryUserTypeResult>(body));
        report(UserTypeRead{});
        // Left unconsumed even when no owner is listening, unlike the replies that go through
        // handOver.
        return false;
    case SUB_MB_TRANSFORM_SCORE_NOTIFY_RESULT:
        return onTransferNotice(read_netdata<CMD_MB_TransformScoreNotifyResult>(body));
    case SUB_GP_REFRESH_SCORE: return onRefreshScore(read_netdata<CMD_GP_RefreshScore>(body));
    case SUB_GP_BASEENSURE_RESULT: return handOver(ReliefTaken{readAndAnnounce<CMD_GP_BaseEnsureResult>(body)});
    case SUB_GP_QUERY_ADDSCORE_RESULT: return handOver(OrderState{readAndAnnounce<CMD_MB_QueryAddScoreResult>(body)});
    case SUB_GC_PAOMADENG_SYSTEM_MESSAGE: return handOver(ServerMessage{read_netdata<CMD_GR_SendMessage>(body)});
    case SUB_GP_QUERY_BASEENSURE_RESULT: return handOver(ReliefOffer{read_netdata<CMD_GP_QueryBaseEnsureResult>(body)});
    case SUB_GP_GET_BONUS_RESULT: return handOver(BonusClaimed{read_netdata<CMD_GP_GetBonusResult>(body)});
    case SUB_GP_GET_SVIP_BONUS_RESUL: return handOver(VipGiftClaimed{read_netdata<CMD_GP_GetSVIPBonusResult>(body)});
    case SUB_GP_GET_USER_FIRST_CASH_RESULT:
        return handOver(FirstChargeRead{read_netdata<CMD_GP_UserFirstCashResult>(body)});
    case SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT:
        return handOver(FirstChargeClaimed{read_netdata<CMD_GP_ReceiveUserFirstCashResult>(body)});
    case SUB_GP_REDEMPTION_CODE_RESULT: return handOver(CodeRedeemed{read_netdata<CMD_GP_RedemptionCodeResult>(body)});
    case SUB_GP_QUERY_USER_SCORE_RESULT:
        return handOver(UserScoreRead{read_netdata<CMD_GP_QueryUserScoreResult>(body)});
    default: return false;
    }
}

} // namespace zandrel
