/*
 * Turns one current operation and its stored arguments into a packet for the server. The public
 * requests store their arguments and call begin, which records the operation and sees to the
 * connection; onConnectCompeleted then builds the packet from what is recorded. There is one
 * operation_ for all of them, so a request begun before the last one was built takes its place.
 * startQuery feeds the head of the queue into the same path and leaves it there for onSocketEvent
 * to remove.
 */
#include "account/QueryQueueFrame.h"

#include "account/GlobalUserItem.h"
#include "account/ModifyFrame.h"
#include "account/PrivateRoomLists.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"

namespace zandrel {
namespace {

// The lock changes both the command and the body: with a dwLockServerID of 305 a locked player
// sends 305 under SUB_GP_QUERY_USER_ROOM_DATA_2, any other sends 0 under
// SUB_GP_QUERY_USER_ROOM_DATA. The casts keep the low 16 bits of each value.
OutPutStream roomQuery(bool lockedInRoom) {
    const GlobalUserItem& record = user();
    const CMD_GP_QueryUserRoomData query{
        .wKindID = static_cast<std::uint16_t>(record.nCurGameKind),
        .wServerLevel = static_cast<std::uint16_t>(record.nCurRoomLevel),
        .wServerType = static_cast<std::uint16_t>(record.nCurGameServerType),
        .wLockServerID = static_cast<std::uint16_t>(lockedInRoom ? record.tabAccountInfo.dwLockServerID : 0),
    };
    return userServiceRequest(lockedInRoom ? SUB_GP_QUERY_USER_ROOM_DATA_2 : SUB_GP_QUERY_USER_ROOM_DATA, query);
}

} // namespace

void QueryQueueFrame::onGetBonus(std::uint32_t BonusID, std::uint32_t GoldType) {
    // Arguments are stored before begin, here and in the requests below, so that a packet built
    // during that call already carries the new values.
    arguments_.bonusId = BonusID;
    arguments_.goldType = GoldType;
    begin(OP_GET_BONUS);
}

void QueryQueueFrame::onGetSVIPBonus(std::uint16_t SVIP) {
    arguments_.vipGift = SVIP;
    begin(OP_GET_SVIP_BONUS);
}

void QueryQueueFrame::onTaskPerform(std::uint16_t wTaskID) {
    arguments_.taskId = wTaskID;
    begin(OP_TASK_PERFORM);
}

void QueryQueueFrame::onRedeem(std::string Redeemcode) {
    // buildRequest only reads the stored code, so a later connection can send the same one again.
    arguments_.redeemCode = std::move(Redeemcode);
    begin(OP_REDEEM);
}

void QueryQueueFrame::onGetWatchADPrize(std::uint8_t nChannelId) {
    arguments_.advertChannel = nChannelId;
    begin(OP_WATCHAD);
}

void QueryQueueFrame::OnSendFCMToken(std::string token) {
    arguments_.pushToken = std::move(token);
    begin(OP_SEND_FCMTOKEN);
}

void QueryQueueFrame::OnSendADID(std::string advertisingId) {
    arguments_.advertisingId = std::move(advertisingId);
    begin(OP_SEND_ADID);
}

void QueryQueueFrame::onEventTrack(std::uint32_t pTrackerID, std::uint32_t pTrackerInfo) {
    arguments_.trackerId = pTrackerID;
    arguments_.trackerInfo = pTrackerInfo;
    begin(OP_EVENT_TRACK);
}

// The head is copied, not removed, so a second call before a packet has taken it off sends the
// same query again. Callers can use the false result to tell that nothing was begun.
bool QueryQueueFrame::startQuery() {
    if (queue_.empty()) {
        report(QueriesDone{});
        return false;
    }
    // Overwritten for each query, though buildRequest reads it for OP_QUERYROOM alone.
    arguments_.lockedInRoom = queue_.front().attParam;
    begin(queue_.front().nOprateCode);
    return true;
}

void QueryQueueFrame::begin(OP_ENUM operation) {
    operation_ = operation;
    connectIfNeeded();
}

void QueryQueueFrame::onConnectCompeleted() {
    // Before the first begin the operation is OP_ERROR, which has no request, so a connection made
    // then sends nothing.
    if (const auto request = buildRequest()) {
        sendSocketData(*request);
    }
}

std::optional<OutPutStream> QueryQueueFrame::buildRequest() const {
    const CMD_GP_Credentials credentials = currentCredentials();
    // The records below are filled by position and do not agree on where the password goes: second
    // in CMD_GP_BaseEnsureTake, last in CMD_GP_GetWatchADPrize. Check the field order of the
    // record before adding or changing a case.
    const auto& [id, pass] = credentials;
    const std::string& machine = processState().szMachine;
    const Arguments& given = arguments_;

    switch (operation_) {
    case OP_ROOMPARAM: return queryRoomParamRequest(login_.nCurGameKind);
    case OP_QUERYUSERINFO: return ModifyFrame::getSendQueryUserInfoBuffer();
    case OP_QUERYROOM: return roomQuery(given.lockedInRoom);
    case OP_GET_USER_TYPE: return userServiceRequest(SUB_GP_QUERY_USER_TYPE, credentials);
    case QUERY_USER_SCORE: return userServiceRequest(SUB_GP_QUERY_USER_SCORE, credentials);
    case OP_SCORENOTIFY: return userServiceRequest(SUB_MB_QUERY_SCORE_NOTIFY, credentials);
    case OP_GET_FIRST_CHARGE: return userServiceRequest(SUB_GP_GET_USER_FIRST_CASH, credentials);
    case OP_CLAIM_FIRST_CHARGE: return userServiceRequest(SUB_GP_RECEIVE_USER_FIRST_CASH);
    case OP_HEART_BEAT: return userServiceRequest(SUB_GP_HEARTBEAT_PACK, id);
    case OP_QUERY_ADDSCORE: return userServiceRequest(SUB_GP_QUERY_ADD_SCORE, id);
    case OP_WATCHAD:
        return userServiceRequest(SUB_GP_WATCHAD_PRIZE, CMD_GP_GetWatchADPrize{id, given.advertChannel, pass});
    case OP_BASEENSURE_TAKE:
        return userServiceRequest(SUB_GP_BASEENSURE_TAKE, CMD_GP_BaseEnsureTake{id, pass, machine});
    case OP_QUERY_BASE_ENSURE:
        return userServiceRequest(SUB_GP_BASEENSURE_QUERY,
                                  CMD_GP_Query_BaseEnsure{id, pass, machine, processState().AFUuid});
    case OP_GET_BONUS: return userServiceRequest(SUB_GP_GET_BONUS, CMD_GP_GetBonus{id, given.bonusId, given.goldType});
    case OP_GET_SVIP_BONUS: return userServiceRequest(SUB_GP_GET_SVIP_BONUS, CMD_GP_GetSVIPBonus{id, given.vipGift});
    case OP_TASK_PERFORM: return userServiceRequest(SUB_GP_TASK_PERFORM, CMD_GP_TaskPerform{id, given.taskId});
    case OP_REDEEM:
        return userServiceRequest(SUB_GP_REQUEST_REDEMPTION_CODE, CMD_GP_RequestRedemptionCode{id, given.redeemCode});
    case OP_EVENT_TRACK:
        return userServiceRequest(SUB_GP_EVENT_TRACK,
                                  CMD_GP_EVENT_TRACK{id, login_.tabAccountInfo.dwGameID, machine, given.trackerId,
                                                     given.trackerInfo,
                                                     static_cast<std::uint32_t>(clientConfig().ClientType)});
    case OP_QUERYTRUMPET:
        return makePacket(MDM_GP_PROPERTY, SUB_GP_QUERY_SINGLE,
                          CMD_GP_PropertyQuerySingle{id, yl::LARGE_TRUMPET, pass});
    case OP_SEND_FCMTOKEN:
        return makePacket(MDM_GP_PROPERTY, SUB_GP_SEND_FCMTOKEN, CMD_GP_C_SendFCMToken{id, given.pushToken, pass});
    case OP_SEND_ADID:
        return makePacket(MDM_GP_PROPERTY, SUB_GP_SEND_ADID, CMD_GP_C_SendADID{id, pass, given.advertisingId});
    // OP_END is also what a default Query holds; neither value gives a packet.
    case OP_ERROR:
    case OP_END: break;
    }
    return std::nullopt;
}

} // namespace zandrel
