#pragma once

#include "protocol/CMD_GameServer.h"
#include "protocol/Struct_Private.h"

namespace zandrel {

/// Private rooms: friend tables that a player creates on a game server and that others join by a six-digit room
/// number. The login server finds, lists and dismisses them under `MDM_MB_PERSONAL_SERVICE`; the game server runs them
/// under `MDM_GR_PERSONAL_TABLE`. Their sub commands are the servers' own. No request carries the credential.
inline namespace CMD_Private {

// MDM_MB_PERSONAL_SERVICE, on the login connection.
inline constexpr std::uint16_t SUB_MB_QUERY_GAME_SERVER = 204;
inline constexpr std::uint16_t SUB_MB_QUERY_GAME_SERVER_RESULT = 205;
inline constexpr std::uint16_t SUB_MB_SEARCH_SERVER_TABLE = 206;
inline constexpr std::uint16_t SUB_MB_SEARCH_RESULT = 207;
inline constexpr std::uint16_t SUB_MB_GET_PERSONAL_PARAMETER = 208;
inline constexpr std::uint16_t SUB_MB_PERSONAL_PARAMETER = 209;
inline constexpr std::uint16_t SUB_MB_QUERY_PERSONAL_ROOM_LIST = 210;
inline constexpr std::uint16_t SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT = 211;
inline constexpr std::uint16_t SUB_MB_PERSONAL_FEE_PARAMETER = 212;
inline constexpr std::uint16_t SUB_MB_DISSUME_SEARCH_SERVER_TABLE = 213;
inline constexpr std::uint16_t SUB_MB_DISSUME_SEARCH_RESULT = 214;
inline constexpr std::uint16_t SUB_GR_USER_QUERY_ROOM_SCORE = 216;
inline constexpr std::uint16_t SUB_GR_USER_QUERY_ROOM_SCORE_RESULT = 217;
inline constexpr std::uint16_t SUB_GR_USER_QUERY_ROOM_SCORE_RESULT_FINSIH = 218;
inline constexpr std::uint16_t SUB_MB_ROOM_CARD_EXCHANGE_TO_SCORE = 221;
inline constexpr std::uint16_t SUB_GP_EXCHANGE_ROOM_CARD_RESULT = 222;
inline constexpr std::uint16_t SUB_MB_QUERY_ROOM_PASSWORD = 223;
inline constexpr std::uint16_t SUB_MB_QUERY_ROOM_PASSWORD_RESULT = 224;
inline constexpr std::uint16_t SUB_MB_PERSONAL_CELL_SCORE = 225;
inline constexpr std::uint16_t SUB_MB_PERSONAL_RULE = 226;
inline constexpr std::uint16_t SUB_MB_PERSONAL_RULE_RESULT = 227;
inline constexpr std::uint16_t SUB_MB_QUERY_GOLD_ROOM_LIST = 228;
inline constexpr std::uint16_t SUB_MB_QUERY_GOLD_ROOM_LIST_RESULT = 229;
inline constexpr std::uint16_t SUB_MB_QUERY_GOLD_ROOM_LIST_FINISH = 230;
inline constexpr std::uint16_t SUB_MB_QUERY_PERSONAL_END = 280;

// MDM_GR_PERSONAL_TABLE, on the game connection.
inline constexpr std::uint16_t SUB_GR_CREATE_TABLE = 1;
inline constexpr std::uint16_t SUB_GR_CREATE_SUCCESS = 2;
inline constexpr std::uint16_t SUB_GR_CREATE_FAILURE = 3;
inline constexpr std::uint16_t SUB_GR_CANCEL_TABLE = 4;
inline constexpr std::uint16_t SUB_GR_CANCEL_REQUEST = 5;
inline constexpr std::uint16_t SUB_GR_REQUEST_REPLY = 6;
inline constexpr std::uint16_t SUB_GR_REQUEST_RESULT = 7;
inline constexpr std::uint16_t SUB_GR_WAIT_OVER_TIME = 8;
inline constexpr std::uint16_t SUB_GR_PERSONAL_TABLE_TIP = 9;
inline constexpr std::uint16_t SUB_GR_PERSONAL_TABLE_END = 10;
inline constexpr std::uint16_t SUB_GR_HOSTL_DISSUME_TABLE = 11;
inline constexpr std::uint16_t SUB_GR_CANCEL_TABLE_RESULT = 13;
inline constexpr std::uint16_t SUB_GR_CURRECE_ROOMCARD_AND_BEAN = 16;
inline constexpr std::uint16_t SUB_GR_CHANGE_CHAIR_COUNT = 17;
inline constexpr std::uint16_t SUB_GR_DEAL_CANCEL_INFO = 18;
inline constexpr std::uint16_t SUB_GR_QUERY_JOIN_INFO = 30;
inline constexpr std::uint16_t SUB_GR_QUERY_JOIN_INFO_RESULT = 301;
inline constexpr std::uint16_t SUB_GF_PERSONAL_MESSAGE = 501;

// Why a table was dismissed. No screen reads it.
inline constexpr std::uint32_t CANCELTABLE_REASON_PLAYER = 0;
inline constexpr std::uint32_t CANCELTABLE_REASON_SYSTEM = 1;
inline constexpr std::uint32_t CANCELTABLE_REASON_ENFOCE = 2;

/// Characters of the texts that the game server sends about a private table.
inline constexpr std::size_t LEN_PERSONAL_DESCRIBE = 128;

/// The `cbMessageType` of a `Personal_Room_Message` that makes the player stand up and leave the table.
inline constexpr std::uint8_t PERSONAL_MESSAGE_LEAVE_TABLE = 1;

// The login server's part.

/// Asks for a game server on which to create a room.
struct CMD_MB_QueryGameServer {
    std::uint32_t dwUserID{};
    std::uint32_t dwKindID{};
    std::uint8_t cbIsJoinGame{}; ///< 1 when the creator plays at the table.
    std::uint8_t cbPlayMode{};   ///< 0 score, 1 gold.
    std::uint32_t dwGroupID{};   ///< The club, or 0.

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_MB_QueryGameServer::dwUserID),
                                               field("dwKindID", &CMD_MB_QueryGameServer::dwKindID),
                                               field("cbIsJoinGame", &CMD_MB_QueryGameServer::cbIsJoinGame),
                                               field("cbPlayMode", &CMD_MB_QueryGameServer::cbPlayMode),
                                               field("dwGroupID", &CMD_MB_QueryGameServer::dwGroupID));
};

struct CMD_MB_QueryGameServerResult {
    std::uint32_t dwServerID{}; ///< The room server that will hold the room, or 0.
    bool bCanCreateRoom{};
    std::string szErrDescrybe;

    static constexpr auto fields =
        descriptors(field("dwServerID", &CMD_MB_QueryGameServerResult::dwServerID),
                    field("bCanCreateRoom", &CMD_MB_QueryGameServerResult::bCanCreateRoom),
                    field("szErrDescrybe", &CMD_MB_QueryGameServerResult::szErrDescrybe, 260));
};

/// Finds a room to enter. Not to be confused with `CMD_MB_SearchServerTable`.
struct CMD_MB_SerchServerTable {
    std::uint32_t dwPersonalRoomID{};
    std::uint32_t dwKindID{};

    static constexpr auto fields = descriptors(field("dwPersonalRoomID", &CMD_MB_SerchServerTable::dwPersonalRoomID),
                                               field("dwKindID", &CMD_MB_SerchServerTable::dwKindID));
};

/// Finds a room to dismiss, or asks for its share password.
struct CMD_MB_SearchServerTable {
    std::uint32_t dwPersonalRoomID{};

    static constexpr auto fields = descriptors(field("dwPersonalRoomID", &CMD_MB_SearchServerTable::dwPersonalRoomID));
};

struct CMD_MB_SearchResult {
    std::uint32_t dwServerID{}; ///< 0 when there is no such room.
    std::uint32_t dwTableID{};
    std::uint32_t dwKindID{};

    static constexpr auto fields = descriptors(field("dwServerID", &CMD_MB_SearchResult::dwServerID),
                                               field("dwTableID", &CMD_MB_SearchResult::dwTableID),
                                               field("dwKindID", &CMD_MB_SearchResult::dwKindID));
};

/// Asks for the room configuration of a game kind.
struct CMD_MB_GetPersonalParameter {
    std::uint32_t dwKindID{};

    static constexpr auto fields = descriptors(field("dwKindID", &CMD_MB_GetPersonalParameter::dwKindID));
};

/// Asks for the rooms that a user created, or joined.
struct CMD_MB_QeuryPersonalRoomList {
    std::uint32_t dwUserID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_MB_QeuryPersonalRoomList::dwUserID));
};

/// One packet of the created rooms. A list may take several.
struct CMD_MB_PersonalRoomInfoList {
    std::uint32_t dwUserID{};
    std::int32_t nRoomCount{};
    bool bListEnd{}; ///< This packet ends the list.
    std::vector<tagPersonalRoomInfo> PersonalRoomInfo;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_MB_PersonalRoomInfoList::dwUserID),
                    field("nRoomCount", &CMD_MB_PersonalRoomInfoList::nRoomCount),
                    field("bListEnd", &CMD_MB_PersonalRoomInfoList::bListEnd),
                    countedField("PersonalRoomInfo", &CMD_MB_PersonalRoomInfoList::PersonalRoomInfo,
                                 &CMD_MB_PersonalRoomInfoList::nRoomCount));
};

struct CMD_MB_DissumeSearchResult {
    std::uint32_t dwServerID{};
    std::uint32_t dwTableID{};

    static constexpr auto fields = descriptors(field("dwServerID", &CMD_MB_DissumeSearchResult::dwServerID),
                                               field("dwTableID", &CMD_MB_DissumeSearchResult::dwTableID));
};

/// Exchanges room cards for balance.
struct CMD_GP_ExchangeScoreByRoomCard {
    std::uint32_t dwUserID{};
    std::int64_t lRoomCard{};
    std::string szMachieID;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_ExchangeScoreByRoomCard::dwUserID),
                    field("lRoomCard", &CMD_GP_ExchangeScoreByRoomCard::lRoomCard),
                    field("szMachieID", &CMD_GP_ExchangeScoreByRoomCard::szMachieID, yl::LEN_MACHINE_ID));
};

struct CMD_GP_ExchangeRoomCardResult {
    bool bSuccessed{};
    std::int64_t lCurrScore{}; ///< The balance after the exchange.
    std::int64_t lRoomCard{};  ///< Cards left.
    std::string szNotifyContent;

    static constexpr auto fields =
        descriptors(field("bSuccessed", &CMD_GP_ExchangeRoomCardResult::bSuccessed),
                    field("lCurrScore", &CMD_GP_ExchangeRoomCardResult::lCurrScore),
                    field("lRoomCard", &CMD_GP_ExchangeRoomCardResult::lRoomCard),
                    field("szNotifyContent", &CMD_GP_ExchangeRoomCardResult::szNotifyContent, restOfBody));
};

struct CMD_MB_QueryRoomPwdResult {
    std::uint32_t dwRoomDwd{}; ///< The room's share password.

    static constexpr auto fields = descriptors(field("dwRoomDwd", &CMD_MB_QueryRoomPwdResult::dwRoomDwd));
};

/// Asks for the gold rooms of a game kind.
struct CMD_MB_S_C_QueryGameServer {
    std::uint16_t wKindID{};
    std::uint8_t cbPlayMode{};
    std::uint32_t dwGroupID{}; ///< The club, or 0.

    static constexpr auto fields = descriptors(field("wKindID", &CMD_MB_S_C_QueryGameServer::wKindID),
                                               field("cbPlayMode", &CMD_MB_S_C_QueryGameServer::cbPlayMode),
                                               field("dwGroupID", &CMD_MB_S_C_QueryGameServer::dwGroupID));
};

// The game server's part. The body of `SUB_GR_CREATE_TABLE` is each game's own.

struct CMD_GR_CreateSuccess {
    std::uint32_t dwPersonalRoomID{}; ///< The new room's number.
    std::uint32_t dwDrawCountLimit{};
    std::uint32_t dwDrawTimeLimit{};
    std::int64_t lDiamond{}; ///< Diamonds left.

    static constexpr auto fields = descriptors(field("dwPersonalRoomID", &CMD_GR_CreateSuccess::dwPersonalRoomID),
                                               field("dwDrawCountLimit", &CMD_GR_CreateSuccess::dwDrawCountLimit),
                                               field("dwDrawTimeLimit", &CMD_GR_CreateSuccess::dwDrawTimeLimit),
                                               field("lDiamond", &CMD_GR_CreateSuccess::lDiamond));
};

struct CMD_GR_CreateFailure {
    std::int32_t lErrorCode{};
    std::string szDescribeString;

    static constexpr auto fields =
        descriptors(field("lErrorCode", &CMD_GR_CreateFailure::lErrorCode),
                    field("szDescribeString", &CMD_GR_CreateFailure::szDescribeString, LEN_PERSONAL_DESCRIBE));
};

/// The table was dismissed.
struct CMD_GR_CancelTable {
    std::uint32_t dwReason{}; ///< A `CANCELTABLE_REASON_`.
    std::string szDescribeString;

    static constexpr auto fields =
        descriptors(field("dwReason", &CMD_GR_CancelTable::dwReason),
                    field("szDescribeString", &CMD_GR_CancelTable::szDescribeString, LEN_PERSONAL_DESCRIBE));
};

/// Asks the table to dismiss itself.
struct CMD_GR_CancelRequest {
    std::uint32_t dwUserID{};
    std::uint32_t dwTableID{};
    std::uint32_t dwChairID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_CancelRequest::dwUserID),
                                               field("dwTableID", &CMD_GR_CancelRequest::dwTableID),
                                               field("dwChairID", &CMD_GR_CancelRequest::dwChairID));
};

/// Someone at the table asks to dismiss it.
struct CMD_GR_CancelRequest_Result {
    std::uint32_t dwUserID{};
    std::uint32_t dwTableID{};
    std::uint32_t dwChairID{};
    std::uint16_t wCancelTime{}; ///< Seconds left for the vote.

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_CancelRequest_Result::dwUserID),
                                               field("dwTableID", &CMD_GR_CancelRequest_Result::dwTableID),
                                               field("dwChairID", &CMD_GR_CancelRequest_Result::dwChairID),
                                               field("wCancelTime", &CMD_GR_CancelRequest_Result::wCancelTime));
};

/// A player's answer to a dismissal request, in both directions.
struct CMD_GR_RequestReply {
    std::uint32_t dwUserID{};
    std::uint32_t dwTableID{};
    std::uint8_t cbAgree{}; ///< 1 agrees, 0 refuses.

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_RequestReply::dwUserID),
                                               field("dwTableID", &CMD_GR_RequestReply::dwTableID),
                                               field("cbAgree", &CMD_GR_RequestReply::cbAgree));
};

struct CMD_GR_RequestResult {
    std::uint32_t dwTableID{};
    std::uint8_t cbResult{}; ///< 0 when the dismissal failed.

    static constexpr auto fields = descriptors(field("dwTableID", &CMD_GR_RequestResult::dwTableID),
                                               field("cbResult", &CMD_GR_RequestResult::cbResult));
};

/// The dismissal vote has waited too long for a player.
struct CMD_GR_WaitOverTime {
    std::uint32_t dwUserID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_WaitOverTime::dwUserID));
};

/// The room's running information.
struct CMD_GR_PersonalTableTip {
    std::uint32_t dwTableOwnerUserID{};
    std::uint32_t dwDrawCountLimit{};
    std::uint32_t dwDrawTimeLimit{};
    std::uint32_t dwPlayCount{}; ///< Rounds played.
    std::uint32_t dwPlayTime{};
    std::int64_t lCellScore{};
    std::int64_t lIniScore{};
    std::uint32_t dwPersonalRoomID{};
    std::uint8_t cbIsJoinGame{};
    std::uint8_t bRoomPwd{}; ///< 1 when the room has a password.
    std::uint8_t cbPayMode{};

    static constexpr auto fields = descriptors(
        field("dwTableOwnerUserID", &CMD_GR_PersonalTableTip::dwTableOwnerUserID),
        field("dwDrawCountLimit", &CMD_GR_PersonalTableTip::dwDrawCountLimit),
        field("dwDrawTimeLimit", &CMD_GR_PersonalTableTip::dwDrawTimeLimit),
        field("dwPlayCount", &CMD_GR_PersonalTableTip::dwPlayCount),
        field("dwPlayTime", &CMD_GR_PersonalTableTip::dwPlayTime),
        field("lCellScore", &CMD_GR_PersonalTableTip::lCellScore),
        field("lIniScore", &CMD_GR_PersonalTableTip::lIniScore),
        field("dwPersonalRoomID", &CMD_GR_PersonalTableTip::dwPersonalRoomID),
        field("cbIsJoinGame", &CMD_GR_PersonalTableTip::cbIsJoinGame),
        field("bRoomPwd", &CMD_GR_PersonalTableTip::bRoomPwd), field("cbPayMode", &CMD_GR_PersonalTableTip::cbPayMode));
};

/// The series is over. Behind the record come what is left of the game's own area of 1000 bytes, of which
/// `nSpecialInfoLen` are in use (1000 - `nSpecialInfoLen` bytes), and a word, the big winner.
struct CMD_GR_PersonalTableEnd {
    std::array<std::int64_t, Define_Private::PERSONAL_ROOM_CHAIR> lScore{}; ///< The final score of each chair.
    std::int32_t nSpecialInfoLen{};

    static constexpr auto fields = descriptors(field("lScore", &CMD_GR_PersonalTableEnd::lScore),
                                               field("nSpecialInfoLen", &CMD_GR_PersonalTableEnd::nSpecialInfoLen));
};

/// The owner dismisses the table.
struct CMD_GR_HostDissumeGame {
    std::uint32_t dwUserID{};
    std::uint32_t dwTableID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_HostDissumeGame::dwUserID),
                                               field("dwTableID", &CMD_GR_HostDissumeGame::dwTableID));
};

/// The result of the owner's dismissal.
struct CMD_GR_DissumeTable {
    std::uint8_t cbIsDissumSuccess{}; ///< 1 when dismissed.
    std::uint32_t dwPersonalRoomID{};
    SYSTEMTIME sysDissumeTime;

    static constexpr auto fields = descriptors(field("cbIsDissumSuccess", &CMD_GR_DissumeTable::cbIsDissumSuccess),
                                               field("dwPersonalRoomID", &CMD_GR_DissumeTable::dwPersonalRoomID),
                                               field("sysDissumeTime", &CMD_GR_DissumeTable::sysDissumeTime));
};

/// The player's diamonds after a dismissal.
struct CMD_GR_CurrenceRoomCardAndBeans {
    std::int64_t lDiamond{};

    static constexpr auto fields = descriptors(field("lDiamond", &CMD_GR_CurrenceRoomCardAndBeans::lDiamond));
};

struct CMD_GR_ChangeChairCount {
    std::uint32_t dwChairCount{};

    static constexpr auto fields = descriptors(field("dwChairCount", &CMD_GR_ChangeChairCount::dwChairCount));
};

/// The state of a dismissal vote, for a player who comes back to the table.
struct CMD_GR_DealCancelInfo {
    std::uint8_t cbIsDeal{};                                                        ///< 1 while a vote is under way.
    std::uint8_t cbRequestUser{};                                                   ///< The chair that asked.
    std::array<std::uint8_t, Define_Private::PERSONAL_ROOM_CHAIR> cbUserDealInfo{}; ///< A `tabDismissDeal` a chair.
    std::uint32_t dwRemainTime{};                                                   ///< Seconds.

    static constexpr auto fields = descriptors(field("cbIsDeal", &CMD_GR_DealCancelInfo::cbIsDeal),
                                               field("cbRequestUser", &CMD_GR_DealCancelInfo::cbRequestUser),
                                               field("cbUserDealInfo", &CMD_GR_DealCancelInfo::cbUserDealInfo),
                                               field("dwRemainTime", &CMD_GR_DealCancelInfo::dwRemainTime));
};

/// Asks what joining a table takes.
struct CMD_GR_QueryJoinInfo {
    std::uint32_t dwUserID{};
    std::uint32_t dwTableID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_QueryJoinInfo::dwUserID),
                                               field("dwTableID", &CMD_GR_QueryJoinInfo::dwTableID));
};

/// What joining a table takes. The room's rule bytes follow the record.
struct CMD_GR_QueryJoinInfoResult {
    std::uint8_t bRoomPwd{};  ///< 1 when the room has a password.
    std::uint8_t cbPayMode{}; ///< A `tabPayMode`.
    std::uint32_t dwDrawCountLimit{};
    std::int64_t lDiamondFee{}; ///< The fee to join.
    std::uint32_t dwRommerID{}; ///< The owner's user id.

    static constexpr auto fields = descriptors(field("bRoomPwd", &CMD_GR_QueryJoinInfoResult::bRoomPwd),
                                               field("cbPayMode", &CMD_GR_QueryJoinInfoResult::cbPayMode),
                                               field("dwDrawCountLimit", &CMD_GR_QueryJoinInfoResult::dwDrawCountLimit),
                                               field("lDiamondFee", &CMD_GR_QueryJoinInfoResult::lDiamondFee),
                                               field("dwRommerID", &CMD_GR_QueryJoinInfoResult::dwRommerID));
};

struct Personal_Room_Message {
    std::uint8_t cbMessageType{}; ///< `PERSONAL_MESSAGE_LEAVE_TABLE`, or a notice.
    std::string szMessage;

    static constexpr auto fields =
        descriptors(field("cbMessageType", &Personal_Room_Message::cbMessageType),
                    field("szMessage", &Personal_Room_Message::szMessage, LEN_PERSONAL_DESCRIBE));
};

} // namespace CMD_Private
} // namespace zandrel
