/*
 * Defines message bodies as plain structs, each paired with a compile-time `fields` list that
 * gives the wire names, the order and the text widths. That list, not the struct's memory, is the
 * wire form: fields follow one another without padding, and a text takes its full width at two
 * bytes a character. `descriptors` adds up the sizes and `wireSize` reports them. Adding, moving
 * or widening a member therefore changes a body that the other side must match. Members start at
 * zero or empty, so a record that is only partly filled still has defined contents.
 */
#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// The lobby's own requests, their replies and the server's pushes. Scores are hundredths of a rupee.
inline namespace CMD_LogonServer {

using CMD_GP_QueryUserType = CMD_GP_Credentials;
using CMD_GP_GetUserFirstCash = CMD_GP_Credentials;

/// The characters in each piece of `CMD_GP_QueryUserTypeResult`.
inline constexpr std::size_t LEN_USER_TYPE_PIECE = 2048;

/// One JSON text, cut into five pieces.
struct CMD_GP_QueryUserTypeResult {
    // The pieces belong together in this order: a cut can fall anywhere in the JSON, so a single
    // piece need not parse by itself.
    std::string szJsonStr1{};
    std::string szJsonStr2{};
    std::string szJsonStr3{};
    std::string szJsonStr4{};
    std::string szJsonStr5{};

    // Each piece is 2048 characters, or 4096 bytes, so the record measures 20480 bytes however
    // short the JSON is. The five together hold at most 10240 characters.
    static constexpr auto fields =
        descriptors(field("szJsonStr1", &CMD_GP_QueryUserTypeResult::szJsonStr1, LEN_USER_TYPE_PIECE),
                    field("szJsonStr2", &CMD_GP_QueryUserTypeResult::szJsonStr2, LEN_USER_TYPE_PIECE),
                    field("szJsonStr3", &CMD_GP_QueryUserTypeResult::szJsonStr3, LEN_USER_TYPE_PIECE),
                    field("szJsonStr4", &CMD_GP_QueryUserTypeResult::szJsonStr4, LEN_USER_TYPE_PIECE),
                    field("szJsonStr5", &CMD_GP_QueryUserTypeResult::szJsonStr5, LEN_USER_TYPE_PIECE));
};

// Both amounts are signed hundredths, so 12345 means 123.45 rupees. `CMD_GP_RefreshScore` carries
// the same pair after its type word.
struct CMD_GP_QueryUserScoreResult {
    std::int64_t lScore{};
    std::int64_t lBoundScore{};

    static constexpr auto fields = descriptors(field("lScore", &CMD_GP_QueryUserScoreResult::lScore),
                                               field("lBoundScore", &CMD_GP_QueryUserScoreResult::lBoundScore));
};

/// Asks which room the player should enter.
struct CMD_GP_QueryUserRoomData {
    std::uint16_t wKindID{};
    std::uint16_t wServerLevel{};
    std::uint16_t wServerType{};
    std::uint16_t wLockServerID{}; ///< 0 except in `SUB_GP_QUERY_USER_ROOM_DATA_2`.

    static constexpr auto fields = descriptors(field("wKindID", &CMD_GP_QueryUserRoomData::wKindID),
                                               field("wServerLevel", &CMD_GP_QueryUserRoomData::wServerLevel),
                                               field("wServerType", &CMD_GP_QueryUserRoomData::wServerType),
                                               field("wLockServerID", &CMD_GP_QueryUserRoomData::wLockServerID));
};
// Four words of two bytes make 8. Using `wireSize` here also instantiates `wire::Shape` for the
// record, so a member without its field fails as soon as this header is compiled, not at the first
// read or write.
static_assert(wireSize<CMD_GP_QueryUserRoomData> == 8);

/// Asks about the subsidy for a bankrupt player.
struct CMD_GP_Query_BaseEnsure {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::string szMachineID{};
    std::string szAFUuid{};

    // The sizes are 4 + 66 + 66 + 74 = 210 bytes. The first three fields match
    // `CMD_GP_BaseEnsureTake` in order and width; only `szAFUuid` is extra, and it is 37
    // characters wide, not 33.
    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_Query_BaseEnsure::dwUserID),
                    field("szDynamicPass", &CMD_GP_Query_BaseEnsure::szDynamicPass, yl::LEN_MD5),
                    field("szMachineID", &CMD_GP_Query_BaseEnsure::szMachineID, yl::LEN_MACHINE_ID),
                    field("szAFUuid", &CMD_GP_Query_BaseEnsure::szAFUuid, yl::LEN_ADID));
};

struct CMD_GP_QueryBaseEnsureResult {
    std::uint32_t dwTakeTimes{}; ///< Claims left.
    // Starts at byte 4 of the body, straight after the 32-bit count. In memory the compiler may
    // pad before it, so the struct cannot stand in for the body in a plain byte copy.
    std::int64_t lBaseEnsureBonus{};

    static constexpr auto fields =
        descriptors(field("dwTakeTimes", &CMD_GP_QueryBaseEnsureResult::dwTakeTimes),
                    field("lBaseEnsureBonus", &CMD_GP_QueryBaseEnsureResult::lBaseEnsureBonus));
};

// Claims the subsidy that `CMD_GP_Query_BaseEnsure` asks about. The body is 4 + 66 + 66 = 136
// bytes.
struct CMD_GP_BaseEnsureTake {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::string szMachineID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_BaseEnsureTake::dwUserID),
                    field("szDynamicPass", &CMD_GP_BaseEnsureTake::szDynamicPass, yl::LEN_MD5),
                    field("szMachineID", &CMD_GP_BaseEnsureTake::szMachineID, yl::LEN_MACHINE_ID));
};

struct CMD_GP_BaseEnsureResult {
    bool bSuccessed{};
    std::int64_t lGameScore{}; ///< The amount paid.

    // One byte and then eight: the body is 9 bytes, with the amount at byte 1.
    static constexpr auto fields = descriptors(field("bSuccessed", &CMD_GP_BaseEnsureResult::bSuccessed),
                                               field("lGameScore", &CMD_GP_BaseEnsureResult::lGameScore));
};

struct CMD_GP_GetBonus {
    std::uint32_t dwUserID{};
    std::uint32_t dwBonusID{};
    std::uint32_t dwGoldType{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_GetBonus::dwUserID), field("dwBonusID", &CMD_GP_GetBonus::dwBonusID),
                    field("dwGoldType", &CMD_GP_GetBonus::dwGoldType));
};

// Names the bonus as `CMD_GP_GetBonus` does but not the user, so a receiver can tell which bonus
// is meant and has to know the player from the connection.
struct CMD_GP_GetBonusResult {
    std::uint32_t dwBonusID{};
    std::int64_t lRewardCount{};

    static constexpr auto fields = descriptors(field("dwBonusID", &CMD_GP_GetBonusResult::dwBonusID),
                                               field("lRewardCount", &CMD_GP_GetBonusResult::lRewardCount));
};

struct CMD_GP_GetSVIPBonus {
    std::uint32_t dwUserID{};
    std::uint16_t wSVIP{}; ///< Which of the VIP gifts.

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_GetSVIPBonus::dwUserID), field("wSVIP", &CMD_GP_GetSVIPBonus::wSVIP));
};

/// The times are those of the last claims, in seconds since the epoch.
struct CMD_GP_GetSVIPBonusResult {
    std::int64_t lBonus{};
    // These three are unsigned: subtracting a later time from an earlier one wraps to a huge
    // number instead of going negative. Widen to a signed 64-bit type before taking differences.
    std::uint32_t dwDailyBonusTime{};
    std::uint32_t dwWeekBonusTime{};
    // `fields` repeats this spelling as the name on the wire, so a rename there also changes the
    // name that messages made from JSON use.
    std::uint32_t dwMoonthBonusTime{};

    static constexpr auto fields =
        descriptors(field("lBonus", &CMD_GP_GetSVIPBonusResult::lBonus),
                    field("dwDailyBonusTime", &CMD_GP_GetSVIPBonusResult::dwDailyBonusTime),
                    field("dwWeekBonusTime", &CMD_GP_GetSVIPBonusResult::dwWeekBonusTime),
                    field("dwMoonthBonusTime", &CMD_GP_GetSVIPBonusResult::dwMoonthBonusTime));
};

/// One tier of the first-charge offer. The prices are whole rupees, the day amounts hundredths.
struct tagFirstCashInfo {
    std::uint32_t dwShowPrice{}; ///< The crossed-out price.
    std::uint32_t dwRecharge{};
    // Here 100 means one rupee, while 100 in `dwRecharge` means a hundred rupees. Bring both to
    // one unit before adding or comparing them.
    std::uint32_t dwFirstDay{};
    std::uint32_t dwSecondDay{};
    std::uint32_t dwThirdDay{};

    static constexpr auto fields = descriptors(
        field("dwShowPrice", &tagFirstCashInfo::dwShowPrice), field("dwRecharge", &tagFirstCashInfo::dwRecharge),
        field("dwFirstDay", &tagFirstCashInfo::dwFirstDay), field("dwSecondDay", &tagFirstCashInfo::dwSecondDay),
        field("dwThirdDay", &tagFirstCashInfo::dwThirdDay));
};

struct CMD_GP_UserFirstCashResult {
    bool bVisible{};
    std::uint8_t cbType{}; ///< The tier bought, from 1, or 0.
    std::uint8_t cbCurDay{};
    std::uint8_t cbStatus{}; ///< 0 while today's share is unclaimed.
    // The array counts from 0 but `cbType` from 1, so a `cbType` of 2 is `InfoList[1]`. Rule out
    // 0, which means no tier, before subtracting.
    std::array<tagFirstCashInfo, 3> InfoList{};

    // Four single bytes and then three tiers of 20 bytes each make 64. Another tier would add 20
    // bytes to the body.
    static constexpr auto fields = descriptors(field("bVisible", &CMD_GP_UserFirstCashResult::bVisible),
                                               field("cbType", &CMD_GP_UserFirstCashResult::cbType),
                                               field("cbCurDay", &CMD_GP_UserFirstCashResult::cbCurDay),
                                               field("cbStatus", &CMD_GP_UserFirstCashResult::cbStatus),
                                               field("InfoList", &CMD_GP_UserFirstCashResult::InfoList));
};

struct CMD_GP_ReceiveUserFirstCashResult {
    // Success is 1 here, so a record left at its defaults does not read as claimed.
    std::uint8_t cbResultCode{}; ///< 1: claimed.
    std::uint32_t dwAward{};

    static constexpr auto fields = descriptors(field("cbResultCode", &CMD_GP_ReceiveUserFirstCashResult::cbResultCode),
                                               field("dwAward", &CMD_GP_ReceiveUserFirstCashResult::dwAward));
};

struct CMD_GP_RequestRedemptionCode {
    std::uint32_t dwUserID{};
    std::string szCode{};

    // The 32 counts characters, not bytes: the code takes 64 bytes after the 4 of the id, 68 in
    // all.
    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_RequestRedemptionCode::dwUserID),
                                               field("szCode", &CMD_GP_RequestRedemptionCode::szCode, 32));
};

struct CMD_GP_RedemptionCodeResult {
    // Zero is the success value, unlike `cbResultCode` in `CMD_GP_ReceiveUserFirstCashResult`. A
    // record left at its defaults reads as redeemed, so whoever reports a refusal must set this.
    std::uint8_t cbResult{}; ///< 0 redeemed, 1 expired, 2 used up, 3 already claimed.
    std::uint8_t cbType{};   ///< 0 coins, 1 bonus, 2 gift.
    std::int64_t lScore{};

    static constexpr auto fields = descriptors(field("cbResult", &CMD_GP_RedemptionCodeResult::cbResult),
                                               field("cbType", &CMD_GP_RedemptionCodeResult::cbType),
                                               field("lScore", &CMD_GP_RedemptionCodeResult::lScore));
};

struct CMD_GP_TaskPerform {
    std::uint32_t dwUserID{};
    std::uint16_t wTaskID{};

    // `wireSize` is 6 here, though the struct usually occupies 8 bytes in memory. The check in
    // `wire::laidOutSize` compares the padded size, while the body uses the plain sum.
    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_TaskPerform::dwUserID), field("wTaskID", &CMD_GP_TaskPerform::wTaskID));
};

struct CMD_GP_EVENT_TRACK {
    std::uint32_t dwUserID{};
    std::uint32_t dwGameID{};
    std::string szMachineID{};
    std::uint32_t dwTrackerID{};
    std::uint32_t dwTrackerInfo{};
    std::uint32_t dwClientType{};

    // The machine id has a fixed width although numbers follow it, so `dwTrackerID` starts at byte
    // 4 + 4 + 66 = 74 whatever the id's length. A text that runs to the end of the body could not
    // stand in this place.
    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_EVENT_TRACK::dwUserID), field("dwGameID", &CMD_GP_EVENT_TRACK::dwGameID),
                    field("szMachineID", &CMD_GP_EVENT_TRACK::szMachineID, yl::LEN_MACHINE_ID),
                    field("dwTrackerID", &CMD_GP_EVENT_TRACK::dwTrackerID),
                    field("dwTrackerInfo", &CMD_GP_EVENT_TRACK::dwTrackerInfo),
                    field("dwClientType", &CMD_GP_EVENT_TRACK::dwClientType));
};

struct CMD_GP_GetWatchADPrize {
    std::uint32_t dwUserID{};
    std::uint8_t cbChannelID{};
    std::string szDynamicPass{};

    // `szDynamicPass` is sized by `LEN_PASSWORD` here and by `LEN_MD5` in other requests. Both are
    // 33 characters, or 66 bytes; changing one constant alone would give the same member two
    // widths.
    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_GetWatchADPrize::dwUserID),
                    field("cbChannelID", &CMD_GP_GetWatchADPrize::cbChannelID),
                    field("szDynamicPass", &CMD_GP_GetWatchADPrize::szDynamicPass, yl::LEN_PASSWORD));
};

struct CMD_GP_PropertyQuerySingle {
    std::uint32_t dwUserID{};
    std::uint32_t dwPropID{};
    std::string szDynamicPass{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_PropertyQuerySingle::dwUserID),
                    field("dwPropID", &CMD_GP_PropertyQuerySingle::dwPropID),
                    field("szDynamicPass", &CMD_GP_PropertyQuerySingle::szDynamicPass, yl::LEN_PASSWORD));
};

// Repeats the prop id of the query, so replies to several queries can be told apart without
// relying on their order.
struct CMD_GP_PropertyQuerySingleResult {
    std::uint32_t dwPropID{};
    std::uint32_t dwItemCount{};

    static constexpr auto fields = descriptors(field("dwPropID", &CMD_GP_PropertyQuerySingleResult::dwPropID),
                                               field("dwItemCount", &CMD_GP_PropertyQuerySingleResult::dwItemCount));
};

struct CMD_GP_C_SendFCMToken {
    std::uint32_t dwUserID{};
    std::string szFCMToken{};
    std::string szDynamicPass{};

    // The token alone takes 512 of the 582 bytes. The password comes last here, whereas
    // `CMD_GP_C_SendADID` puts it before its text, so the two layouts are not interchangeable.
    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_C_SendFCMToken::dwUserID),
                    field("szFCMToken", &CMD_GP_C_SendFCMToken::szFCMToken, yl::LEN_FCMTOKEN),
                    field("szDynamicPass", &CMD_GP_C_SendFCMToken::szDynamicPass, yl::LEN_MD5));
};

struct CMD_GP_C_SendADID {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::string szADID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_C_SendADID::dwUserID),
                                               field("szDynamicPass", &CMD_GP_C_SendADID::szDynamicPass, yl::LEN_MD5),
                                               field("szADID", &CMD_GP_C_SendADID::szADID, yl::LEN_ADID));
};

struct CMD_MB_QueryAddScoreResult {
    // A plain count: the scaling by hundredths that applies to scores does not apply here.
    std::int64_t lPayNotifyCount{}; ///< Deposits that the player has not been told of.

    static constexpr auto fields = descriptors(field("lPayNotifyCount", &CMD_MB_QueryAddScoreResult::lPayNotifyCount));
};

/// The `wRefreshType` that says a deposit arrived.
inline constexpr std::uint16_t REFRESH_TYPE_RECHARGE = 1;
/// A `wRefreshType` for any other change, such as a hand that settled after the player had left its table.
inline constexpr std::uint16_t REFRESH_TYPE_SETTLED = 2;

struct CMD_GP_RefreshScore {
    std::uint16_t wRefreshType{};
    std::int64_t lScore{};
    std::int64_t lBoundScore{};

    // The type word puts the scores at bytes 2 and 10, neither a multiple of 8. Such values have
    // to be copied out, as `InputStream::read` does with `memcpy`, not read through a cast
    // pointer.
    static constexpr auto fields = descriptors(field("wRefreshType", &CMD_GP_RefreshScore::wRefreshType),
                                               field("lScore", &CMD_GP_RefreshScore::lScore),
                                               field("lBoundScore", &CMD_GP_RefreshScore::lBoundScore));
};

struct CMD_MB_UpdateScoreResult {
    std::int64_t lScore{};

    static constexpr auto fields = descriptors(field("lScore", &CMD_MB_UpdateScoreResult::lScore));
};
// Holds the body to one 64-bit amount. Even an `std::optional` member added at the end would trip
// this, because `wire::Shape` counts an optional at its full width.
static_assert(wireSize<CMD_MB_UpdateScoreResult> == 8);

struct CMD_MB_TransformScoreNotifyResult {
    std::int64_t lNowScore{};
    std::int64_t lNowInsureScore{};
    // Both variations are signed, so they can state a decrease as well as an increase.
    std::int64_t lVariationScore{};
    std::int64_t lVariationInsure{};

    // The order of these lines is the order in the body. Four members of one type look alike to a
    // check by type, so keep the lines in step with the declarations by hand. The body is 4 × 8 =
    // 32 bytes.
    static constexpr auto fields =
        descriptors(field("lNowScore", &CMD_MB_TransformScoreNotifyResult::lNowScore),
                    field("lNowInsureScore", &CMD_MB_TransformScoreNotifyResult::lNowInsureScore),
                    field("lVariationScore", &CMD_MB_TransformScoreNotifyResult::lVariationScore),
                    field("lVariationInsure", &CMD_MB_TransformScoreNotifyResult::lVariationInsure));
};

// The values of `cbSendMessageType`.
inline constexpr std::uint8_t MESSAGE_TYPE_WIN = 1;
// The named values pass from 1 to 3, so code that selects by type needs a branch for a value
// without a name.
inline constexpr std::uint8_t MESSAGE_TYPE_WITHDRAWAL = 3;
inline constexpr std::uint8_t MESSAGE_TYPE_LOGIN_ELSEWHERE = 4;
inline constexpr std::uint8_t MESSAGE_TYPE_SHOP_CHANGED = 5;

/// A marquee item or a system notice. Game servers send it too.
struct CMD_GR_SendMessage {
    std::uint8_t cbSendMessageType{};
    bool bSysMsg{};
    std::uint16_t wFaceID{};
    std::uint32_t dwCustomID{};
    std::int64_t lGetScore{};
    std::string szNickName{};
    std::string szSystemMessage{};

    // The numbers fill 1 + 1 + 2 + 4 + 8 = 16 bytes, so the nickname starts at byte 16 and the
    // message at byte 80. With 512 bytes for the message, the body is 592 bytes. Since game
    // servers send this record too, a change to it affects more than the lobby.
    static constexpr auto fields = descriptors(
        field("cbSendMessageType", &CMD_GR_SendMessage::cbSendMessageType),
        field("bSysMsg", &CMD_GR_SendMessage::bSysMsg), field("wFaceID", &CMD_GR_SendMessage::wFaceID),
        field("dwCustomID", &CMD_GR_SendMessage::dwCustomID), field("lGetScore", &CMD_GR_SendMessage::lGetScore),
        field("szNickName", &CMD_GR_SendMessage::szNickName, yl::LEN_NICKNAME),
        field("szSystemMessage", &CMD_GR_SendMessage::szSystemMessage, 256));
};

} // namespace CMD_LogonServer
} // namespace zandrel
