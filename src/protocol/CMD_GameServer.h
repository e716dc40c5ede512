/*
 * Describes the bodies exchanged with a game server's room as plain structs, together with the
 * command numbers that label them. A main command selects a group and a sub command selects a
 * message in it, which in turn decides the record that fits the body. Each record pairs
 * default-initialised members with a constexpr `fields` list, which ties them to their names and,
 * for text and lists, to a length rule. Many fixed-size records also have a `static_assert` on
 * their packed size, so a changed width stops the build instead of shifting the later fields.
 * There is no behaviour here: filling a record and acting on one are left to the callers.
 */
#pragma once

#include "protocol/CMD_Struct.h"

namespace zandrel {

/// The commands and records of a game server's room. Scores are hundredths of a rupee; tables and chairs count from 0.
/// The safe box and the props are in RoomServiceRecords.h, and each game declares what travels in `MDM_GF_GAME`.
inline namespace CMD_GameServer {

// Main commands.
inline constexpr std::uint16_t MDM_GR_LOGON = 1;
// Sub command numbers repeat between groups, so a message must be told apart by both numbers: 100
// is `SUB_GR_LOGON_SUCCESS` under `MDM_GR_LOGON`, but a rummy table's `SUB_S_GAME_START` under
// `MDM_GF_GAME`.
inline constexpr std::uint16_t MDM_GR_MATCH = 10;
inline constexpr std::uint16_t MDM_GR_CONFIG = 32;
inline constexpr std::uint16_t MDM_GR_USER = 33;
inline constexpr std::uint16_t MDM_GR_STATUS = 34;
inline constexpr std::uint16_t MDM_GF_FRAME = 100;
// The sub commands of this group belong to the game being played, and the two directions may
// number theirs separately: rummy uses 1 to 6 from the client and 100 to 120 from the server.
inline constexpr std::uint16_t MDM_GF_GAME = 101;
inline constexpr std::uint16_t MDM_GR_PERSONAL_TABLE = 210;

// MDM_GR_LOGON.
inline constexpr std::uint16_t SUB_GR_LOGON_USERID = 1;
inline constexpr std::uint16_t SUB_GR_LOGON_MOBILE = 2;
inline constexpr std::uint16_t SUB_GR_LOGON_ACCOUNTS = 3;
inline constexpr std::uint16_t SUB_GR_LOGON_SUCCESS = 100;
inline constexpr std::uint16_t SUB_GR_LOGON_FAILURE = 101;
inline constexpr std::uint16_t SUB_GR_LOGON_FINISH = 102;
inline constexpr std::uint16_t SUB_GR_UPDATE_NOTIFY = 200;

// MDM_GR_CONFIG.
inline constexpr std::uint16_t SUB_GR_CONFIG_SERVER = 2000;
inline constexpr std::uint16_t SUB_GR_CONFIG_FINISH = 2001;

// MDM_GR_USER: requests.
inline constexpr std::uint16_t SUB_GR_USER_SITDOWN = 2020;
inline constexpr std::uint16_t SUB_GR_USER_STANDUP = 2021;
inline constexpr std::uint16_t SUB_GR_USER_CHAIR_REQ = 2022; ///< Asks for another table.
// Its body has the same layout as that of `SUB_GR_USER_SITDOWN`, so only the sub command tells the
// two requests apart.
inline constexpr std::uint16_t SUB_GR_USER_CHANGE_CHAIR = 2023;
inline constexpr std::uint16_t SUB_GR_USER_CHAIR_INFO_REQ = 2024;
inline constexpr std::uint16_t SUB_GR_USER_RULE = 2025;

// MDM_GR_USER: from the server.
inline constexpr std::uint16_t SUB_GR_USER_WAIT_DISTRIBUTE = 2040;
inline constexpr std::uint16_t SUB_GR_USER_ENTER = 2041; ///< One or more `tagMobileUserInfoHead`.
inline constexpr std::uint16_t SUB_GR_USER_SCORE = 2042;
inline constexpr std::uint16_t SUB_GR_USER_STATUS = 2043;
inline constexpr std::uint16_t SUB_GR_REQUEST_FAILURE = 2044;
inline constexpr std::uint16_t SUB_GR_USER_REFRESH_SCORE = 2045;
inline constexpr std::uint16_t SUB_GR_USER_GET_COUPON = 2046;

// MDM_GR_STATUS.
inline constexpr std::uint16_t SUB_GR_TABLE_INFO = 2060;
inline constexpr std::uint16_t SUB_GR_TABLE_STATUS = 2061;

// MDM_GF_FRAME. The heartbeat is in Heartbeat.h.
inline constexpr std::uint16_t SUB_GF_SYSTEM_MESSAGE = 200;
inline constexpr std::uint16_t SUB_GF_ACTION_MESSAGE = 201;
inline constexpr std::uint16_t SUB_GF_GAME_OPTION = 2080;
inline constexpr std::uint16_t SUB_GF_USER_READY = 2081;
inline constexpr std::uint16_t SUB_GF_GAME_STATUS = 2082;
inline constexpr std::uint16_t SUB_GF_GAME_SCENE = 2083;
inline constexpr std::uint16_t SUB_GF_PAOMADENG_SYSTEM_MESSAGE = 2084; ///< A `CMD_GR_SendMessage`.
inline constexpr std::uint16_t SUB_GF_USER_CHAT = 2085;
inline constexpr std::uint16_t SUB_GF_USER_EXPRESSION = 2086;
inline constexpr std::uint16_t SUB_GF_USER_VOICE = 2087;
inline constexpr std::uint16_t SUB_GF_NOTICE_READ = 2088;
inline constexpr std::uint16_t SUB_GF_FORCED_CONTROL = 2089;
inline constexpr std::uint16_t SUB_GF_BANKRUPTCY = 2090;
inline constexpr std::uint16_t SUB_GF_BANKRUPTCY_LOTTERY = 2091;

/// The extension block that follows a `CMD_GR_UserRule`.
inline constexpr std::uint16_t DTP_GR_TABLE_PASSWORD = 1;

/// 6.7.0.1, a byte each.
inline constexpr std::uint32_t FRAME_VERSION = 0x06070001;

// Flags of a room's `dwServerRule`: where the safe box may be used.
inline constexpr std::uint32_t SR_ROOM_BANK_TAKE = 0x10000;
// Each of the four flags is one bit, so a rule can combine them and must be tested with a mask,
// not with equality.
inline constexpr std::uint32_t SR_GAME_BANK_TAKE = 0x20000;
inline constexpr std::uint32_t SR_ROOM_BANK_SAVE = 0x40000;
inline constexpr std::uint32_t SR_GAME_BANK_SAVE = 0x80000;

// Packed, the numbers take 2+4+1+2+2+4 = 15 bytes and the three texts the other 198 of the 213. A
// text fills its full width however short it is, so the fields behind it keep their offsets.
struct CMD_GR_LogonMobile {
    // For a rummy room this is `KIND_ID`, 57.
    std::uint16_t wGameID{}; ///< The game's kind.
    std::uint32_t dwProcessVersion{};
    // This field and the next two have working defaults; the ids, the version and the texts start
    // at zero or empty and are for the caller to fill.
    std::uint8_t cbDeviceType{1};
    std::uint16_t wBehaviorFlags{0x0011};
    std::uint16_t wPageTableCount{255};
    std::uint32_t dwUserID{};
    std::string szDynamicPassword{};
    std::string szServerPasswd{};
    std::string szMachineID{};

    // The list repeats the members in their declared order. A new member needs an entry here as
    // well, and the size asserted below must grow with it.
    static constexpr auto fields =
        descriptors(field("wGameID", &CMD_GR_LogonMobile::wGameID),
                    field("dwProcessVersion", &CMD_GR_LogonMobile::dwProcessVersion),
                    field("cbDeviceType", &CMD_GR_LogonMobile::cbDeviceType),
                    field("wBehaviorFlags", &CMD_GR_LogonMobile::wBehaviorFlags),
                    field("wPageTableCount", &CMD_GR_LogonMobile::wPageTableCount),
                    field("dwUserID", &CMD_GR_LogonMobile::dwUserID),
                    field("szDynamicPassword", &CMD_GR_LogonMobile::szDynamicPassword, yl::LEN_MD5),
                    field("szServerPasswd", &CMD_GR_LogonMobile::szServerPasswd, yl::LEN_PASSWORD),
                    field("szMachineID", &CMD_GR_LogonMobile::szMachineID, yl::LEN_MACHINE_ID));
};
static_assert(wireSize<CMD_GR_LogonMobile> == 213);

/// The client reads nothing of it.
struct CMD_GR_LogonSuccess {
    std::uint32_t dwUserRight{};

    static constexpr auto fields = descriptors(field("dwUserRight", &CMD_GR_LogonSuccess::dwUserRight));
};

// Eight bytes of numbers come before the text. With `seatedElsewhere` the two ids say where the
// player's seat is, so a client can go to that room instead of only showing the message.
struct CMD_GR_LogonFailure {
    /// The player still has a seat in the room `wServerID` of the game `wKindID`.
    static constexpr std::int32_t seatedElsewhere = 100;

    std::int32_t lErrorCode{};
    std::uint16_t wServerID{};
    std::uint16_t wKindID{};
    // The text has no length of its own: it runs to the end of the body, so it has to stay the
    // last field.
    std::string szDescribeString{}; ///< A text or a key of the language table.

    static constexpr auto fields = descriptors(
        field("lErrorCode", &CMD_GR_LogonFailure::lErrorCode), field("wServerID", &CMD_GR_LogonFailure::wServerID),
        field("wKindID", &CMD_GR_LogonFailure::wKindID),
        field("szDescribeString", &CMD_GR_LogonFailure::szDescribeString, restOfBody));
};

struct CMD_GR_ConfigServer {
    std::uint16_t wTableCount{};
    std::uint16_t wChairCount{};
    std::uint16_t wServerType{}; ///< A `GAME_GENRE_` value.
    // A set of `SR_` bits. For example, 0x50000 is `SR_ROOM_BANK_TAKE` with `SR_ROOM_BANK_SAVE`:
    // both uses in the room and neither in a game.
    std::uint32_t dwServerRule{};

    static constexpr auto fields = descriptors(field("wTableCount", &CMD_GR_ConfigServer::wTableCount),
                                               field("wChairCount", &CMD_GR_ConfigServer::wChairCount),
                                               field("wServerType", &CMD_GR_ConfigServer::wServerType),
                                               field("dwServerRule", &CMD_GR_ConfigServer::dwServerRule));
};
// 2+2+2+4 bytes. The compiler would pad the struct itself to 12, so the body cannot be copied over
// it as raw memory.
static_assert(wireSize<CMD_GR_ConfigServer> == 10);

/// Also the body of `SUB_GR_USER_CHANGE_CHAIR`.
struct CMD_GR_UserSitDown {
    // Zero names a real table, and a real chair in the next field, so the defaults do not mean "no
    // seat". A caller must set both.
    std::uint16_t wTableID{};
    std::uint16_t wChairID{};
    // Takes 66 of the 74 bytes even when it is empty, which keeps `dwpasswd` behind it at a fixed
    // offset.
    std::string szPassword{};
    std::uint32_t dwpasswd{};

    static constexpr auto fields =
        descriptors(field("wTableID", &CMD_GR_UserSitDown::wTableID), field("wChairID", &CMD_GR_UserSitDown::wChairID),
                    field("szPassword", &CMD_GR_UserSitDown::szPassword, yl::LEN_PASSWORD),
                    field("dwpasswd", &CMD_GR_UserSitDown::dwpasswd));
};
static_assert(wireSize<CMD_GR_UserSitDown> == 74);

struct CMD_GR_UserStandUp {
    std::uint16_t wTableID{};
    std::uint16_t wChairID{};
    bool cbForceLeave{};

    static constexpr auto fields =
        descriptors(field("wTableID", &CMD_GR_UserStandUp::wTableID), field("wChairID", &CMD_GR_UserStandUp::wChairID),
                    field("cbForceLeave", &CMD_GR_UserStandUp::cbForceLeave));
};
// The flag is a single byte, which makes the body odd in length: 2+2+1.
static_assert(wireSize<CMD_GR_UserStandUp> == 5);

struct CMD_GR_ChairUserInfoReq {
    std::uint16_t wTableID{};
    std::uint16_t wChairID{};

    static constexpr auto fields = descriptors(field("wTableID", &CMD_GR_ChairUserInfoReq::wTableID),
                                               field("wChairID", &CMD_GR_ChairUserInfoReq::wChairID));
};

/// The client sets no rule: it only sends the table's password after it.
struct CMD_GR_UserRule {
    // Zeros as it stands, but the 13 bytes still have to be sent: the block tagged
    // `DTP_GR_TABLE_PASSWORD` comes after them.
    std::array<std::uint8_t, 13> cbRules{};

    static constexpr auto fields = descriptors(field("cbRules", &CMD_GR_UserRule::cbRules));
};

struct CMD_GR_MobileUserScore {
    std::uint32_t dwUserID{};
    // A nested record is laid out in place, without a header. The asserted 48 bytes leave 44 for
    // it, so a change to `tagMobileUserScore` fails the build here too.
    tagMobileUserScore UserScore{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_MobileUserScore::dwUserID),
                                               field("UserScore", &CMD_GR_MobileUserScore::UserScore));
};
static_assert(wireSize<CMD_GR_MobileUserScore> == 48);

// Four bytes of user id, then the five of `tagUserStatus`. The receiver finds the player by the
// id, as the status does not have to concern the receiver itself.
struct CMD_GR_UserStatus {
    std::uint32_t dwUserID{};
    tagUserStatus UserStatus{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GR_UserStatus::dwUserID),
                                               field("UserStatus", &CMD_GR_UserStatus::UserStatus));
};
static_assert(wireSize<CMD_GR_UserStatus> == 9);

// Like a failed logon, but without the room and game ids: the text starts right after the four
// bytes of the code.
struct CMD_GR_RequestFailure {
    std::int32_t lErrorCode{};
    std::string szDescribeString{}; ///< A text or a key of the language table.

    static constexpr auto fields =
        descriptors(field("lErrorCode", &CMD_GR_RequestFailure::lErrorCode),
                    field("szDescribeString", &CMD_GR_RequestFailure::szDescribeString, restOfBody));
};

struct CMD_GR_RefreshScore {
    // A value of `wRefreshType`. Being static, it is no part of the body.
    static constexpr std::uint16_t deposit = 1;

    std::uint16_t wRefreshType{};
    // In hundredths: 12345 is 123.45 rupees.
    std::int64_t lScore{};
    std::int64_t lBoundScore{};
    std::uint32_t dwUserID{};

    static constexpr auto fields = descriptors(
        field("wRefreshType", &CMD_GR_RefreshScore::wRefreshType), field("lScore", &CMD_GR_RefreshScore::lScore),
        field("lBoundScore", &CMD_GR_RefreshScore::lBoundScore), field("dwUserID", &CMD_GR_RefreshScore::dwUserID));
};

struct CMD_GR_GET_COUPON {
    std::uint16_t wCouponTpye{}; ///< 0 is for the first charge, any other a discount.
    std::int64_t lCouponSocre{};
    std::uint16_t wPersent{}; ///< The bonus on top of it.

    static constexpr auto fields = descriptors(field("wCouponTpye", &CMD_GR_GET_COUPON::wCouponTpye),
                                               field("lCouponSocre", &CMD_GR_GET_COUPON::lCouponSocre),
                                               field("wPersent", &CMD_GR_GET_COUPON::wPersent));
};

// The body's length depends on the number of tables. With six bytes a table, three tables make 2 +
// 3 * 6 = 20 bytes, and no table at all leaves just the count. That is why no size is asserted.
struct CMD_GR_TableInfo {
    std::uint16_t wTableCount{};
    // The index in the vector is the table's number, since the entries carry no id. The count must
    // come before it in `fields`, because it tells how many entries to read; whoever fills the
    // record must keep the two equal.
    std::vector<tabTableStatus> TableStatus{}; ///< From table 0.

    static constexpr auto fields =
        descriptors(field("wTableCount", &CMD_GR_TableInfo::wTableCount),
                    countedField("TableStatus", &CMD_GR_TableInfo::TableStatus, &CMD_GR_TableInfo::wTableCount));
};

// The same status as in `CMD_GR_TableInfo`, for one table. Here the number has to be sent along,
// as there is no position in a list to give it.
struct CMD_GR_TableStatus {
    std::uint16_t wTableID{};
    tabTableStatus TableStatus{};

    static constexpr auto fields = descriptors(field("wTableID", &CMD_GR_TableStatus::wTableID),
                                               field("TableStatus", &CMD_GR_TableStatus::TableStatus));
};
static_assert(wireSize<CMD_GR_TableStatus> == 8);

// 1+4+4 bytes when packed, while the struct in memory is padded to 12.
struct CMD_GF_GameOption {
    std::uint8_t cbAllowLookon{};
    // Already holds this build's frame version, whereas `dwClientVersion` stays 0 until the caller
    // sets the game's own, such as rummy's `VERSION`.
    std::uint32_t dwFrameVersion{FRAME_VERSION};
    std::uint32_t dwClientVersion{};

    static constexpr auto fields = descriptors(field("cbAllowLookon", &CMD_GF_GameOption::cbAllowLookon),
                                               field("dwFrameVersion", &CMD_GF_GameOption::dwFrameVersion),
                                               field("dwClientVersion", &CMD_GF_GameOption::dwClientVersion));
};
static_assert(wireSize<CMD_GF_GameOption> == 9);

struct CMD_GF_GameStatus {
    // The values are the game's own: rummy has 0 for `GAME_STATUS_FREE` and 100 for
    // `GAME_STATUS_PLAY`.
    std::uint16_t cbGameStatus{}; ///< Two bytes each, despite their prefix.
    std::uint16_t cbAllowLookon{};

    static constexpr auto fields = descriptors(field("cbGameStatus", &CMD_GF_GameStatus::cbGameStatus),
                                               field("cbAllowLookon", &CMD_GF_GameStatus::cbAllowLookon));
};
static_assert(wireSize<CMD_GF_GameStatus> == 4);

struct CMD_GF_SystemMessage {
    static constexpr std::size_t maxLength = 1024;
    /// The two types that say the balance is too low for the room.
    static constexpr std::uint16_t lowBalance = 501;
    // Both are whole values of `wType`, not single flags: 501 is 0x1F5 and 515 is 0x203, which
    // share bit 0. Compare them for equality, because a mask would match other messages too.
    static constexpr std::uint16_t lowBalanceShown = 515;

    std::uint16_t wType{}; ///< `SMT_` flags.
    // An ordinary field: the text below is bounded by `maxLength` and is not declared as counted
    // by this one.
    std::uint16_t wLength{};
    std::string szString{};

    static constexpr auto fields =
        descriptors(field("wType", &CMD_GF_SystemMessage::wType), field("wLength", &CMD_GF_SystemMessage::wLength),
                    field("szString", &CMD_GF_SystemMessage::szString, maxLength));
};

// Differs from `CMD_GF_SystemMessage` by the four bytes of `nButtonType` in front of the text, so
// the text starts at byte 8 rather than 4 and one cannot be read as the other.
struct CMD_GF_ActionMessage {
    std::uint16_t wType{}; ///< `SMT_` flags.
    std::uint16_t wLength{};
    std::int32_t nButtonType{};
    std::string szString{};

    static constexpr auto fields =
        descriptors(field("wType", &CMD_GF_ActionMessage::wType), field("wLength", &CMD_GF_ActionMessage::wLength),
                    field("nButtonType", &CMD_GF_ActionMessage::nButtonType),
                    field("szString", &CMD_GF_ActionMessage::szString, restOfBody));
};

/// The text follows, in `wChatLength` characters.
struct CMD_GF_C_UserChat {
    // Counts characters, not bytes, so it cannot be used directly as the size of the text that
    // follows the ten bytes of this record.
    std::uint16_t wChatLength{};
    std::uint32_t dwChatColor{};
    std::uint32_t dwTargetUserID{};

    static constexpr auto fields = descriptors(field("wChatLength", &CMD_GF_C_UserChat::wChatLength),
                                               field("dwChatColor", &CMD_GF_C_UserChat::dwChatColor),
                                               field("dwTargetUserID", &CMD_GF_C_UserChat::dwTargetUserID));
};
static_assert(wireSize<CMD_GF_C_UserChat> == 10);

// Not the mirror of the client's record: the sender's id replaces length, colour and target, and
// the text is a field of the record itself, limited to `LEN_USER_CHAT`.
struct CMD_GF_S_UserChat {
    std::uint32_t dwSendUserID{};
    std::string szChatString{};

    static constexpr auto fields =
        descriptors(field("dwSendUserID", &CMD_GF_S_UserChat::dwSendUserID),
                    field("szChatString", &CMD_GF_S_UserChat::szChatString, yl::LEN_USER_CHAT));
};

struct CMD_GF_C_UserExpressio {
    std::uint16_t wItemIndex{};
    std::uint32_t dwTargetUserID{};

    static constexpr auto fields = descriptors(field("wItemIndex", &CMD_GF_C_UserExpressio::wItemIndex),
                                               field("dwTargetUserID", &CMD_GF_C_UserExpressio::dwTargetUserID));
};
static_assert(wireSize<CMD_GF_C_UserExpressio> == 6);

// Also six bytes, but the id comes first here and is the sender's, while the client's record
// starts with the item and names the target. Reading one as the other would pass a size check and
// give wrong values.
struct CMD_GF_S_UserExpression {
    std::uint32_t dwSendUserID{};
    std::uint16_t wItemIndex{};

    static constexpr auto fields = descriptors(field("dwSendUserID", &CMD_GF_S_UserExpression::dwSendUserID),
                                               field("wItemIndex", &CMD_GF_S_UserExpression::wItemIndex));
};

/// One piece of a voice clip as the sending client writes it: the clip's samples follow, `wDataSize` bytes of mono
/// 8-bit sound at `wSampleRate`. A clip of several pieces is played once all have come.
struct CMD_GF_C_UserVoice {
    std::uint32_t dwClipID{};
    std::uint16_t wPart{};
    std::uint16_t wPartCount{};
    std::uint16_t wSampleRate{};
    // At one byte a sample this also gives the duration: 4000 bytes at a rate of 8000 last half a
    // second. Two bytes limit a piece to 65535 samples.
    std::uint16_t wDataSize{};

    static constexpr auto fields = descriptors(
        field("dwClipID", &CMD_GF_C_UserVoice::dwClipID), field("wPart", &CMD_GF_C_UserVoice::wPart),
        field("wPartCount", &CMD_GF_C_UserVoice::wPartCount), field("wSampleRate", &CMD_GF_C_UserVoice::wSampleRate),
        field("wDataSize", &CMD_GF_C_UserVoice::wDataSize));
};
static_assert(wireSize<CMD_GF_C_UserVoice> == 12);

/// The same piece as the room relays it, with its sender in front.
struct CMD_GF_S_UserVoice {
    std::uint32_t dwSendUserID{};
    // Nested whole, so the relayed header is 4 + 12 = 16 bytes and the samples start after it.
    CMD_GF_C_UserVoice voice;

    static constexpr auto fields = descriptors(field("dwSendUserID", &CMD_GF_S_UserVoice::dwSendUserID),
                                               field("voice", &CMD_GF_S_UserVoice::voice));
};

struct CMD_GF_ForcedControl {
    std::uint16_t wKindID{};
    std::uint16_t wServerLevel{};

    static constexpr auto fields = descriptors(field("wKindID", &CMD_GF_ForcedControl::wKindID),
                                               field("wServerLevel", &CMD_GF_ForcedControl::wServerLevel));
};

struct CMD_GF_BankruptcyLottery {
    std::int64_t lLoseScore{};
    // An exception to the hundredths used for scores: 500 here is 500 rupees, where a score of 500
    // is 5. Convert before comparing it with a balance.
    std::int64_t lOrderScore{}; ///< The deposit on offer, in whole rupees.
    // Four entries are part of the body whether or not they are used, which keeps `discountID` at
    // byte 24.
    std::array<std::uint16_t, 4> wPresentMultiple{};
    std::int32_t discountID{};

    static constexpr auto fields = descriptors(field("lLoseScore", &CMD_GF_BankruptcyLottery::lLoseScore),
                                               field("lOrderScore", &CMD_GF_BankruptcyLottery::lOrderScore),
                                               field("wPresentMultiple", &CMD_GF_BankruptcyLottery::wPresentMultiple),
                                               field("discountID", &CMD_GF_BankruptcyLottery::discountID));
};

} // namespace CMD_GameServer
} // namespace zandrel
