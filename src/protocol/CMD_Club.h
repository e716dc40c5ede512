/*
 * Gives the club connection its command numbers and the layout of its messages. A wire record
 * pairs plain members with a constexpr `fields` table that lists them in the same order and gives
 * texts a width in characters, so the codec can handle it without code of its own. Larger records
 * nest smaller ones, and most lists are bound to a count that stands before them. The exception is
 * a club change, whose content depends on bits: `GroupChange` holds its optional records and
 * derives the bits, `readGroupChange` and `writeGroupChange` carry them behind a head, and
 * `makeUpdateGroup` builds the request for one record.
 */
#pragma once

#include "protocol/CMD_Struct.h"
#include "protocol/Codec.h"
#include "protocol/Define_Private.h"

namespace zandrel {

/// Clubs: circles of players round an owner, on the club server's own connection. The command numbers are ours, and
/// the sandbox's club server speaks them; docs/protocol.md lists them. Requests carry the user id and the second
/// credential, `md5Passwd`. Scores are hundredths of a rupee.
inline namespace CMD_Club {

// Main commands. None is `yl::MAIN_SOCKET_INFO`, under which the socket reports its own state.
inline constexpr std::uint16_t MDM_GA_LOGIC_SERVICE = 5;
// A handler must look at the main and the sub command together, because the three services reuse
// the same sub numbers: 100 is a list of applications under 5, a login success under 6 and a list
// of tables under 7.
inline constexpr std::uint16_t MDM_GA_GROUP_SERVICE = 6;
inline constexpr std::uint16_t MDM_GA_BATTLE_SERVICE = 7;

// MDM_GA_LOGIC_SERVICE: requests.
inline constexpr std::uint16_t SUB_GA_LOGON_SERVER = 1;
// In each of the three services the requests stay below 100 and the replies start at 100, so a
// number never stands for both directions. Here that is 1 to 15 against 100 to 110. A new request
// should keep to the low range.
inline constexpr std::uint16_t SUB_GA_SEARCH_GROUP = 2;
inline constexpr std::uint16_t SUB_GA_CREATE_GROUP = 3;
inline constexpr std::uint16_t SUB_GA_UPDATE_GROUP = 4;
inline constexpr std::uint16_t SUB_GA_DELETE_GROUP = 5;
inline constexpr std::uint16_t SUB_GA_DELETE_MEMBER = 6;
inline constexpr std::uint16_t SUB_GA_APPLY_REQUEST = 7;
inline constexpr std::uint16_t SUB_GA_APPLY_RESPOND = 8;
inline constexpr std::uint16_t SUB_GA_APPLY_DELETE = 9;
inline constexpr std::uint16_t SUB_GA_QUERY_BATTLE = 10;
inline constexpr std::uint16_t SUB_GA_QUERY_TOTAL_BATTLE = 11;
inline constexpr std::uint16_t SUB_GA_SETTLE_BATTLE = 12;
inline constexpr std::uint16_t SUB_GA_APPEND_CONFIG = 13;
inline constexpr std::uint16_t SUB_GA_MODIFY_CONFIG = 14;
inline constexpr std::uint16_t SUB_GA_DELETE_CONFIG = 15;

// MDM_GA_LOGIC_SERVICE: replies.
inline constexpr std::uint16_t SUB_GA_APPLY_MESSAGE = 100;
/// The club has stored, changed or deleted a play configuration.
inline constexpr std::uint16_t SUB_GA_CONFIG_SUCCESS = 110;
inline constexpr std::uint16_t SUB_GA_SEARCH_RESULT = 101;
inline constexpr std::uint16_t SUB_GA_WEALTH_UPDATE = 102;
inline constexpr std::uint16_t SUB_GA_APPLY_DEL_RESULT = 103;
inline constexpr std::uint16_t SUB_GA_OPERATE_FAILURE = 104;
inline constexpr std::uint16_t SUB_GA_OPERATE_SUCCESS = 105;
inline constexpr std::uint16_t SUB_GA_SYSTEM_MESSAGE = 106;
inline constexpr std::uint16_t SUB_GA_QUERY_BATTLE_RESULT = 107;
inline constexpr std::uint16_t SUB_GA_SETTLE_BATTLE_RESULT = 108;
inline constexpr std::uint16_t SUB_GA_TOTAL_RESULT = 109;

// MDM_GA_GROUP_SERVICE: requests.
inline constexpr std::uint16_t SUB_GA_ENTER_GROUP = 1;
inline constexpr std::uint16_t SUB_GA_LEAVE_GROUP = 2;

// MDM_GA_GROUP_SERVICE: replies and pushes.
inline constexpr std::uint16_t SUB_GA_LOGON_SUCCESS = 100;
inline constexpr std::uint16_t SUB_GA_QUERY_PROPERTY = 101;
inline constexpr std::uint16_t SUB_GA_QUERY_PROPERTY_END = 102;
inline constexpr std::uint16_t SUB_GA_ENTER_FAILURE = 103;
inline constexpr std::uint16_t SUB_GA_GROUP_ITEM = 104;
inline constexpr std::uint16_t SUB_GA_GROUP_MEMBER = 105;
inline constexpr std::uint16_t SUB_GA_ENTER_SUCCESS = 106;
inline constexpr std::uint16_t SUB_GA_GROUP_PROPERTY = 107;
inline constexpr std::uint16_t SUB_GA_GROUP_UPDATE = 108;
inline constexpr std::uint16_t SUB_GA_GROUP_DELETE = 109;
inline constexpr std::uint16_t SUB_GA_MEMBER_DELETE = 110;
inline constexpr std::uint16_t SUB_GA_MEMBER_INSERT = 111;
inline constexpr std::uint16_t SUB_GA_GETREPOND = 112;

// MDM_GA_BATTLE_SERVICE: requests.
inline constexpr std::uint16_t SUB_GA_QUERY_TABLE = 1;
inline constexpr std::uint16_t SUB_GA_GET_TABLE_USERLIST = 2;

// MDM_GA_BATTLE_SERVICE: replies and pushes.
inline constexpr std::uint16_t SUB_GA_TABLE_LIST = 100;
inline constexpr std::uint16_t SUB_GA_TABLE_LIST_FINISH = 101;
inline constexpr std::uint16_t SUB_GA_TABLE_USERLIST = 102;
inline constexpr std::uint16_t SUB_GA_OPERATE_FAILED = 103;
inline constexpr std::uint16_t SUB_GA_USER_TABLE_STATUS = 104;
inline constexpr std::uint16_t SUB_GA_TABLE_START = 105;
inline constexpr std::uint16_t SUB_GA_TABLE_CREATE = 106;
inline constexpr std::uint16_t SUB_GA_TABLE_DISMISS = 107;

// Widths of text fields, in characters. A text takes its whole width on the wire however short it
// is, so changing one of these moves every field behind it, and the club server must change at the
// same time.
inline constexpr std::size_t LEN_GROUP_NAME = 32;
inline constexpr std::size_t LEN_GROUP_INTRODUCE = 64;
/// Characters of the texts that explain a failure.
inline constexpr std::size_t LEN_GROUP_DESCRIBE = 128;

// What a club change carries: the kind of an update request, and the bits of a `SUB_GA_GROUP_UPDATE`.
inline constexpr std::uint8_t UPDATE_KIND_WEALTH = 0x01;
// Each kind is a single bit, so that one byte can announce several records. Wealth and rule
// together are 0x01 | 0x04 = 0x05. A further kind needs the next free bit, 0x08, and a branch in
// `kindBits`, `readGroupChange` and `writeGroupChange`.
inline constexpr std::uint8_t UPDATE_KIND_PROPERTY = 0x02;
inline constexpr std::uint8_t UPDATE_KIND_BATTLERULE = 0x04;
// Defined through the request kinds and not as numbers of their own, because `makeUpdateGroup`
// fills a request's kind from `GroupChange::kindBits`, which works with these names. If the two
// sets differed, requests would announce the wrong record.
inline constexpr std::uint8_t UPGROUP_KIND_WEALTH = UPDATE_KIND_WEALTH;
inline constexpr std::uint8_t UPGROUP_KIND_PROPERTY = UPDATE_KIND_PROPERTY;
inline constexpr std::uint8_t UPGROUP_KIND_BATTLERULE = UPDATE_KIND_BATTLERULE;

// A `cbMessageType`.
inline constexpr std::uint8_t APPLY_MSG_TYPE_REQUEST = 1; ///< One of the player's own applications.
inline constexpr std::uint8_t APPLY_MSG_TYPE_RESPOND = 2; ///< One to a club of the player's, to be answered.
inline constexpr std::uint8_t APPLY_MSG_TYPE_DELETE = 3;  ///< Deleted; only an owner hears it.

// A `cbMessageStatus`.
inline constexpr std::uint8_t APPLY_STATUS_NONE = 0;
inline constexpr std::uint8_t APPLY_STATUS_AGREE = 1;
inline constexpr std::uint8_t APPLY_STATUS_REFUSE = 2;
inline constexpr std::uint8_t APPLY_STATUS_REPEAL = 3; ///< Withdrawn by the applicant.

// A `cbPayTypeMask`.
inline constexpr std::uint8_t GROUP_PAY_OWNER = 1;
inline constexpr std::uint8_t GROUP_PAY_PLAYERS = 2;

/// A bit of `cbBattleMask`: the club's staff may open rooms.
inline constexpr std::uint8_t GROUP_BATTLE_MASK_GYKF = 0x01;

/// A search for this club id asks for the clubs that the server recommends.
inline constexpr std::uint32_t SEARCH_RECOMMENDED_GROUPS = 0xFFFFFFFF;

/// The seats of a `SUB_GA_TABLE_USERLIST`.
inline constexpr std::size_t GROUP_TABLE_SEATS = 8;

// Records.

struct tagIMGroupProperty {
    // This record appears in search results, in the list of the player's clubs, inside
    // `tagIMGroupItem` and in club changes. A change to its layout therefore alters all of those
    // messages at once.
    std::uint32_t dwGroupID{};
    std::uint32_t dwCreaterID{};     ///< The owner's user id.
    // Not interchangeable with `dwCreaterID`: the requests identify their sender by user id, so a
    // test whether the player owns the club has to compare user ids.
    std::uint32_t dwCreaterGameID{}; ///< The owner's game id.
    std::uint16_t wGroupLevel{};
    std::string szGroupName;
    std::string szCreaterNickName;
    std::uint16_t wMemberCount{};
    std::uint16_t wMaxMemberCount{};
    SYSTEMTIME CreateDateTime;
    std::string szGroupIntroduce;

    static constexpr auto fields = descriptors(
        field("dwGroupID", &tagIMGroupProperty::dwGroupID), field("dwCreaterID", &tagIMGroupProperty::dwCreaterID),
        field("dwCreaterGameID", &tagIMGroupProperty::dwCreaterGameID),
        field("wGroupLevel", &tagIMGroupProperty::wGroupLevel),
        field("szGroupName", &tagIMGroupProperty::szGroupName, LEN_GROUP_NAME),
        field("szCreaterNickName", &tagIMGroupProperty::szCreaterNickName, yl::LEN_ACCOUNTS),
        field("wMemberCount", &tagIMGroupProperty::wMemberCount),
        field("wMaxMemberCount", &tagIMGroupProperty::wMaxMemberCount),
        field("CreateDateTime", &tagIMGroupProperty::CreateDateTime),
        field("szGroupIntroduce", &tagIMGroupProperty::szGroupIntroduce, LEN_GROUP_INTRODUCE));
};

// The same layout has two meanings. In a club's record it is a balance, in an update request a
// movement, so a request with `lIngot` = -50 takes 50 diamonds out of the club, which is why the
// amounts are signed.
struct tagIMGroupWealth {
    std::int64_t lIngot{}; ///< The club's diamonds; in an update request, those moved in (negative: taken out).
    std::int64_t lRoomCard{};

    static constexpr auto fields =
        descriptors(field("lIngot", &tagIMGroupWealth::lIngot), field("lRoomCard", &tagIMGroupWealth::lRoomCard));
};

struct tagIMGroupBattleRule {
    // Starts at 0, which is neither of the two values, so a rule built from scratch has to set it
    // before it is sent.
    std::uint8_t cbPayTypeMask{}; ///< `GROUP_PAY_OWNER` or `GROUP_PAY_PLAYERS`.
    std::uint8_t cbCurrencyKind{};
    std::uint8_t cbBattleMask{}; ///< `GROUP_BATTLE_MASK_` bits.

    static constexpr auto fields = descriptors(field("cbPayTypeMask", &tagIMGroupBattleRule::cbPayTypeMask),
                                               field("cbCurrencyKind", &tagIMGroupBattleRule::cbCurrencyKind),
                                               field("cbBattleMask", &tagIMGroupBattleRule::cbBattleMask));
};

/// A club entered: its record, wealth and rule.
struct tagIMGroupItem {
    tagIMGroupProperty GroupProperty;
    tagIMGroupWealth GroupWealth;
    tagIMGroupBattleRule GroupBattleRule;

    static constexpr auto fields = descriptors(field("GroupProperty", &tagIMGroupItem::GroupProperty),
                                               field("GroupWealth", &tagIMGroupItem::GroupWealth),
                                               field("GroupBattleRule", &tagIMGroupItem::GroupBattleRule));
};

/// The user part of a member.
struct tagIMUserInfo {
    // Goes on the wire only as the first part of `tagIMGroupMemberUser`, whose size is checked
    // below, so a field added here fails that check until the number is adjusted too.
    std::uint32_t dwUserID{};
    std::uint32_t dwGameID{};
    std::string szNickName;
    std::uint16_t wFaceID{};
    std::uint32_t dwCustomID{};
    std::uint8_t cbGender{};
    std::uint8_t cbUserStatus{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &tagIMUserInfo::dwUserID), field("dwGameID", &tagIMUserInfo::dwGameID),
                    field("szNickName", &tagIMUserInfo::szNickName, yl::LEN_NICKNAME),
                    field("wFaceID", &tagIMUserInfo::wFaceID), field("dwCustomID", &tagIMUserInfo::dwCustomID),
                    field("cbGender", &tagIMUserInfo::cbGender), field("cbUserStatus", &tagIMUserInfo::cbUserStatus));
};

/// The membership part of a member.
struct tagIMMemberInfo {
    std::uint32_t dwMemberID{}; ///< The member's user id, by which a member is removed.
    // Sixteen bits, while the statistics in `tagClubSettleBattleInfo` count games in 32, so the
    // two cannot share a type without changing the wire.
    std::uint16_t wBattleCount{};
    SYSTEMTIME JoinDateTime;

    static constexpr auto fields = descriptors(field("dwMemberID", &tagIMMemberInfo::dwMemberID),
                                               field("wBattleCount", &tagIMMemberInfo::wBattleCount),
                                               field("JoinDateTime", &tagIMMemberInfo::JoinDateTime));
};

struct tagIMGroupMemberUser {
    tagIMUserInfo UserInfo;
    tagIMMemberInfo MemberInfo;

    static constexpr auto fields = descriptors(field("UserInfo", &tagIMGroupMemberUser::UserInfo),
                                               field("MemberInfo", &tagIMGroupMemberUser::MemberInfo));
};
// Members come in a list without a count, so the reader can tell how many there are only from the
// body's length and this size. The integers of the two parts take 16 and 6 bytes, which leaves 80
// for the nickname and the date. The size in memory is a different one, because the nickname is a
// `std::string` there.
static_assert(wireSize<tagIMGroupMemberUser> == 102);

/// A join application.
struct tagIMApplyMessage {
    // Identifies the application in the owner's answer and in a request to delete it, so it has to
    // be kept as long as the application is shown.
    std::uint32_t dwMessageID{};
    std::uint8_t cbMessageStatus{}; ///< An `APPLY_STATUS_`.
    std::uint32_t dwApplyerID{};
    std::uint32_t dwApplyerGameID{};
    std::string szApplyerNickName;
    std::uint32_t dwGroupID{};
    std::string szGroupName;
    SYSTEMTIME ApplyDateTime;

    static constexpr auto fields =
        descriptors(field("dwMessageID", &tagIMApplyMessage::dwMessageID),
                    field("cbMessageStatus", &tagIMApplyMessage::cbMessageStatus),
                    field("dwApplyerID", &tagIMApplyMessage::dwApplyerID),
                    field("dwApplyerGameID", &tagIMApplyMessage::dwApplyerGameID),
                    field("szApplyerNickName", &tagIMApplyMessage::szApplyerNickName, yl::LEN_NICKNAME),
                    field("dwGroupID", &tagIMApplyMessage::dwGroupID),
                    field("szGroupName", &tagIMApplyMessage::szGroupName, LEN_GROUP_NAME),
                    field("ApplyDateTime", &tagIMApplyMessage::ApplyDateTime));
};

/// A private table of a club.
struct tagPersonalTableInfo {
    std::uint32_t dwGroupID{};
    std::uint32_t dwPersonalRoomID{};
    // Held in 32 bits here, but in 16 as `wKindID` of a table query. Passing this value on to a
    // query narrows it.
    std::uint32_t dwKindID{};
    std::uint32_t dwUserID{}; ///< Who created the table.
    std::string szNickName;
    std::uint16_t wCurSitPlayer{};
    // The table is full when `wCurSitPlayer` reaches this number. With 4 seats and 3 players
    // sitting, one seat is free.
    std::uint16_t wJoinGamePeopleCount{}; ///< Seats.
    // The rule travels as raw bytes of fixed length, and this record does not interpret them. Its
    // size comes from `Define_Private`, so a change of `RULE_LEN` there also changes the layout of
    // each table in a list.
    std::array<std::uint8_t, Define_Private::RULE_LEN> cbGameRule{};
    std::uint32_t dwDrawTimeLimit{};
    // The numbers differ from those of `cbPayTypeMask`. `GROUP_PAY_OWNER` is 1, which would mean
    // here that the players share the cost, so a club's pay type must be translated and not copied
    // into this field.
    std::uint8_t cbPayMode{}; ///< 0 the owner pays, else each player a share.
    std::uint8_t cbPlayMode{};
    // A text of 32 characters, unlike the dates of clubs, members and applications, which are
    // `SYSTEMTIME` records. It cannot be compared with those without parsing it first.
    std::string szCreateTime;

    static constexpr auto fields = descriptors(
        field("dwGroupID", &tagPersonalTableInfo::dwGroupID),
        field("dwPersonalRoomID", &tagPersonalTableInfo::dwPersonalRoomID),
        field("dwKindID", &tagPersonalTableInfo::dwKindID), field("dwUserID", &tagPersonalTableInfo::dwUserID),
        field("szNickName", &tagPersonalTableInfo::szNickName, yl::LEN_NICKNAME),
        field("wCurSitPlayer", &tagPersonalTableInfo::wCurSitPlayer),
        field("wJoinGamePeopleCount", &tagPersonalTableInfo::wJoinGamePeopleCount),
        field("cbGameRule", &tagPersonalTableInfo::cbGameRule),
        field("dwDrawTimeLimit", &tagPersonalTableInfo::dwDrawTimeLimit),
        field("cbPayMode", &tagPersonalTableInfo::cbPayMode), field("cbPlayMode", &tagPersonalTableInfo::cbPlayMode),
        field("szCreateTime", &tagPersonalTableInfo::szCreateTime, 32));
};

/// A member's game statistics.
struct tagClubSettleBattleInfo {
    std::uint32_t dwUserID{};
    // The games still open are this number less `dwSettleCount`: 12 played and 9 settled leave 3.
    // Both are unsigned, so the difference wraps to a huge number if the settled count is ever the
    // larger one. Compare before subtracting.
    std::uint32_t dwBattleCount{};
    std::uint32_t dwSettleCount{}; ///< Games that the owner has settled.

    static constexpr auto fields = descriptors(field("dwUserID", &tagClubSettleBattleInfo::dwUserID),
                                               field("dwBattleCount", &tagClubSettleBattleInfo::dwBattleCount),
                                               field("dwSettleCount", &tagClubSettleBattleInfo::dwSettleCount));
};

// Requests. The credential is `md5Passwd`.

struct SUB_GA_LogonServer {
    // The login goes out under `MDM_GA_LOGIC_SERVICE`, but its success is announced under
    // `MDM_GA_GROUP_SERVICE`, as `SUB_GA_LOGON_SUCCESS`. A handler that waits for an answer under
    // the service it wrote to would miss it.
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwUserID", &SUB_GA_LogonServer::dwUserID),
                                               field("szPassword", &SUB_GA_LogonServer::szPassword, yl::LEN_PASSWORD));
};

struct SUB_GA_SearchGroup {
    std::uint32_t dwUserID{};
    // The search value is the largest 32-bit number, so a club with that id could not be looked
    // up. The reply has one form for both searches, a counted list of clubs.
    std::uint32_t dwGroupID{}; ///< Or `SEARCH_RECOMMENDED_GROUPS`.

    static constexpr auto fields = descriptors(field("dwUserID", &SUB_GA_SearchGroup::dwUserID),
                                               field("dwGroupID", &SUB_GA_SearchGroup::dwGroupID));
};

// The first three bytes are the fields of `tagIMGroupBattleRule` in the same order, but written
// out singly, so a change to that record does not reach this one. They also put `dwUserID` at byte
// 3 of the body, which shows that fields are packed without alignment.
struct SUB_GA_CreateGroup {
    std::uint8_t cbPayType{}; ///< `GROUP_PAY_OWNER` or `GROUP_PAY_PLAYERS`.
    std::uint8_t cbCurrencyKind{};
    std::uint8_t cbBattleMask{};
    std::uint32_t dwUserID{};
    std::uint32_t dwStationID{}; ///< Always 0.
    std::string szPassword;
    std::string szGroupName;
    std::string szGroupIntroduce;

    static constexpr auto fields = descriptors(
        field("cbPayType", &SUB_GA_CreateGroup::cbPayType),
        field("cbCurrencyKind", &SUB_GA_CreateGroup::cbCurrencyKind),
        field("cbBattleMask", &SUB_GA_CreateGroup::cbBattleMask), field("dwUserID", &SUB_GA_CreateGroup::dwUserID),
        field("dwStationID", &SUB_GA_CreateGroup::dwStationID),
        field("szPassword", &SUB_GA_CreateGroup::szPassword, yl::LEN_PASSWORD),
        field("szGroupName", &SUB_GA_CreateGroup::szGroupName, LEN_GROUP_NAME),
        field("szGroupIntroduce", &SUB_GA_CreateGroup::szGroupIntroduce, LEN_GROUP_INTRODUCE));
};

/// The head of an update request; the record of its kind follows.
struct SUB_GA_UpdateGroup {
    // The password sent with this head belongs to `dwUserID`, the user who asks for the change.
    // `makeUpdateGroup` leaves these fields as they are, so the caller has to fill them in.
    std::uint32_t dwGroupID{};
    // Keeps its four bytes on the wire even though nothing is put in it here. Removing it would
    // move the kind and all that follows.
    std::uint32_t dwReserved{};
    // `makeUpdateGroup` overwrites this with the bit of the record it is given, so a value set by
    // the caller is lost. Code that builds the request by hand must set it to match the record
    // that follows.
    std::uint8_t cbUpdateKind{}; ///< One `UPDATE_KIND_`.
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(
        field("dwGroupID", &SUB_GA_UpdateGroup::dwGroupID), field("dwReserved", &SUB_GA_UpdateGroup::dwReserved),
        field("cbUpdateKind", &SUB_GA_UpdateGroup::cbUpdateKind), field("dwUserID", &SUB_GA_UpdateGroup::dwUserID),
        field("szPassword", &SUB_GA_UpdateGroup::szPassword, yl::LEN_PASSWORD));
};

struct SUB_GA_DeleteGroup {
    std::uint32_t dwGroupID{};
    std::uint32_t dwStationID{};
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwGroupID", &SUB_GA_DeleteGroup::dwGroupID),
                                               field("dwStationID", &SUB_GA_DeleteGroup::dwStationID),
                                               field("dwUserID", &SUB_GA_DeleteGroup::dwUserID),
                                               field("szPassword", &SUB_GA_DeleteGroup::szPassword, yl::LEN_PASSWORD));
};

struct SUB_GA_DeleteConfig {
    std::uint32_t dwUserID{};
    std::uint32_t dwGroupID{};
    // Needed beside the club id, as the reply `CMD_GA_ConfigSuccess` also names a configuration by
    // this pair.
    std::uint32_t dwConfigID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwUserID", &SUB_GA_DeleteConfig::dwUserID),
                                               field("dwGroupID", &SUB_GA_DeleteConfig::dwGroupID),
                                               field("dwConfigID", &SUB_GA_DeleteConfig::dwConfigID),
                                               field("szPassword", &SUB_GA_DeleteConfig::szPassword, yl::LEN_PASSWORD));
};

// The reply is the same whether the configuration was stored, changed or deleted, and no field
// tells which. A receiver that needs to know must remember the request it sent or compare the id
// with those it already has.
struct CMD_GA_ConfigSuccess {
    std::uint32_t dwGroupID{};
    std::uint32_t dwConfigID{};

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_GA_ConfigSuccess::dwGroupID),
                                               field("dwConfigID", &CMD_GA_ConfigSuccess::dwConfigID));
};

// Two users are named here: `dwMemberID` is the one to be removed, `dwUserID` the one who asks and
// whose password is sent. Both are user ids of the same type, so the compiler does not notice when
// they are exchanged.
struct SUB_GA_DeleteMember {
    std::uint32_t dwGroupID{};
    std::uint32_t dwMemberID{};
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwGroupID", &SUB_GA_DeleteMember::dwGroupID),
                                               field("dwMemberID", &SUB_GA_DeleteMember::dwMemberID),
                                               field("dwUserID", &SUB_GA_DeleteMember::dwUserID),
                                               field("szPassword", &SUB_GA_DeleteMember::szPassword, yl::LEN_PASSWORD));
};

struct SUB_GA_ApplyRequest {
    std::uint32_t dwGroupID{};
    std::uint32_t dwUserID{};
    std::uint32_t dwStationID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwGroupID", &SUB_GA_ApplyRequest::dwGroupID),
                                               field("dwUserID", &SUB_GA_ApplyRequest::dwUserID),
                                               field("dwStationID", &SUB_GA_ApplyRequest::dwStationID),
                                               field("szPassword", &SUB_GA_ApplyRequest::szPassword, yl::LEN_PASSWORD));
};

/// The owner's answer to an application.
struct SUB_GA_ApplyRespond {
    // The application is named by its message id and again by club and applicant. All three values
    // are in the `tagIMApplyMessage` being answered, so they can be taken from it unchanged.
    std::uint32_t dwMessageID{};
    std::uint32_t dwUserID{};
    std::string szPassword;
    std::uint32_t dwGroupID{};
    std::uint32_t dwApplyerID{};
    // Starts at `APPLY_STATUS_NONE`, which is not an answer, so the sender has to set it in every
    // case.
    std::uint8_t cbApplyStatus{}; ///< `APPLY_STATUS_AGREE` or `APPLY_STATUS_REFUSE`.

    static constexpr auto fields = descriptors(
        field("dwMessageID", &SUB_GA_ApplyRespond::dwMessageID), field("dwUserID", &SUB_GA_ApplyRespond::dwUserID),
        field("szPassword", &SUB_GA_ApplyRespond::szPassword, yl::LEN_PASSWORD),
        field("dwGroupID", &SUB_GA_ApplyRespond::dwGroupID), field("dwApplyerID", &SUB_GA_ApplyRespond::dwApplyerID),
        field("cbApplyStatus", &SUB_GA_ApplyRespond::cbApplyStatus));
};

struct SUB_GA_ApplyDelete {
    std::uint32_t dwMessageID{};
    // Tells whether the id belongs to one of the player's own applications or to one that a club
    // of the player's received. It must be the type of the packet that brought the application,
    // since `tagIMApplyMessage` does not hold it.
    std::uint8_t cbMessageType{}; ///< An `APPLY_MSG_TYPE_`.
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwMessageID", &SUB_GA_ApplyDelete::dwMessageID),
                                               field("cbMessageType", &SUB_GA_ApplyDelete::cbMessageType),
                                               field("dwUserID", &SUB_GA_ApplyDelete::dwUserID),
                                               field("szPassword", &SUB_GA_ApplyDelete::szPassword, yl::LEN_PASSWORD));
};

/// Asks for a club's statistics, or only its totals.
struct SUB_GA_QueryBattle {
    // One record serves two requests, and nothing in it tells them apart. The sub command does:
    // `SUB_GA_QUERY_BATTLE` asks for the statistics, `SUB_GA_QUERY_TOTAL_BATTLE` for the totals
    // alone.
    std::uint32_t dwGroupID{};
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(field("dwGroupID", &SUB_GA_QueryBattle::dwGroupID),
                                               field("dwUserID", &SUB_GA_QueryBattle::dwUserID),
                                               field("szPassword", &SUB_GA_QueryBattle::szPassword, yl::LEN_PASSWORD));
};

/// Records how many of a member's games the owner has settled.
struct SUB_GA_SetSettle {
    std::uint32_t dwGroupID{};
    // The member whose games are counted, while `dwUserID` is the owner who records the settlement
    // and whose password goes along.
    std::uint32_t dwMemberID{};
    std::uint32_t dwSettleCount{};
    std::uint32_t dwUserID{};
    std::string szPassword;

    static constexpr auto fields = descriptors(
        field("dwGroupID", &SUB_GA_SetSettle::dwGroupID), field("dwMemberID", &SUB_GA_SetSettle::dwMemberID),
        field("dwSettleCount", &SUB_GA_SetSettle::dwSettleCount), field("dwUserID", &SUB_GA_SetSettle::dwUserID),
        field("szPassword", &SUB_GA_SetSettle::szPassword, yl::LEN_PASSWORD));
};

/// Enters or leaves a club.
struct SUB_GA_EnterGroup {
    // `SUB_GA_LeaveGroup` is only another name for this type, so overloads or templates cannot
    // distinguish entering from leaving. The sub command alone decides, 1 to enter and 2 to leave.
    std::uint32_t dwUserID{};
    std::uint32_t dwGroupID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &SUB_GA_EnterGroup::dwUserID), field("dwGroupID", &SUB_GA_EnterGroup::dwGroupID));
};
using SUB_GA_LeaveGroup = SUB_GA_EnterGroup;

// A value-initialised `wKindID` already asks for every game, so a caller who wants one game must
// set it. The answer comes as one or more `CMD_GA_TableList` packets.
struct CMD_GA_QueryTable {
    std::uint16_t wKindID{}; ///< 0 for every game.
    std::uint32_t dwGroupID{};

    static constexpr auto fields =
        descriptors(field("wKindID", &CMD_GA_QueryTable::wKindID), field("dwGroupID", &CMD_GA_QueryTable::dwGroupID));
};

struct CMD_GA_GetTableUserList {
    std::uint32_t dwGroupID{};
    std::uint32_t dwPersonalRoomID{};

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_GA_GetTableUserList::dwGroupID),
                                               field("dwPersonalRoomID", &CMD_GA_GetTableUserList::dwPersonalRoomID));
};

// Replies.

struct CMD_GA_ApplyMessage {
    // Holds for all messages of the packet, so applications of two types cannot share one. The
    // status, by contrast, stands in each message.
    std::uint8_t cbMessageType{}; ///< An `APPLY_MSG_TYPE_`.
    // Has to come before the list in `fields`, because the reader must know the count before it
    // can tell where the list ends. The other counted lists keep the same order. With 0 the list
    // is empty.
    std::uint16_t wMessageCount{};
    std::vector<tagIMApplyMessage> ApplyMessage;

    static constexpr auto fields = descriptors(
        field("cbMessageType", &CMD_GA_ApplyMessage::cbMessageType),
        field("wMessageCount", &CMD_GA_ApplyMessage::wMessageCount),
        countedField("ApplyMessage", &CMD_GA_ApplyMessage::ApplyMessage, &CMD_GA_ApplyMessage::wMessageCount));
};

struct CMD_GA_SearchResult {
    std::uint16_t wGroupCount{};
    std::vector<tagIMGroupProperty> GroupProperty;

    static constexpr auto fields = descriptors(
        field("wGroupCount", &CMD_GA_SearchResult::wGroupCount),
        countedField("GroupProperty", &CMD_GA_SearchResult::GroupProperty, &CMD_GA_SearchResult::wGroupCount));
};

/// The player's wealth after a club operation.
struct SUB_GA_WealthUpdate {
    // These are the player's own balances after the operation, not the amounts moved, so they
    // replace the values held before and must not be added to them. The club's balance is a
    // separate record, `tagIMGroupWealth`.
    std::uint32_t dwUserID{};
    std::int64_t lUserIngot{}; ///< Diamonds.
    std::int64_t lUserRoomCard{};

    static constexpr auto fields = descriptors(field("dwUserID", &SUB_GA_WealthUpdate::dwUserID),
                                               field("lUserIngot", &SUB_GA_WealthUpdate::lUserIngot),
                                               field("lUserRoomCard", &SUB_GA_WealthUpdate::lUserRoomCard));
};

struct SUB_GA_ApplyDelResult {
    bool bDelResult{};
    // Takes its full width on the wire even after a successful deletion, so the two fields behind
    // it stay at the same place in both cases.
    std::string szErrorDescribe; ///< Why not, when not deleted.
    std::uint8_t cbMessageType{};
    // Together with `cbMessageType` this is the pair that `SUB_GA_ApplyDelete` sends, so the reply
    // can be matched to its application without keeping the request.
    std::uint32_t dwMessageID{};

    static constexpr auto fields =
        descriptors(field("bDelResult", &SUB_GA_ApplyDelResult::bDelResult),
                    field("szErrorDescribe", &SUB_GA_ApplyDelResult::szErrorDescribe, LEN_GROUP_DESCRIBE),
                    field("cbMessageType", &SUB_GA_ApplyDelResult::cbMessageType),
                    field("dwMessageID", &SUB_GA_ApplyDelResult::dwMessageID));
};

/// A failure with a text for the player: `SUB_GA_OPERATE_FAILURE`, `SUB_GA_ENTER_FAILURE`, `SUB_GA_OPERATE_FAILED`.
struct SUB_GA_OperateFailure {
    // One layout under three names, and `SUB_GA_OPERATE_FAILED` and `SUB_GA_ENTER_FAILURE` even
    // share the number 103. Which action failed follows from the main and sub command, not from
    // the type.
    std::int32_t lErrorCode{};
    std::string szErrorDescribe;

    static constexpr auto fields =
        descriptors(field("lErrorCode", &SUB_GA_OperateFailure::lErrorCode),
                    field("szErrorDescribe", &SUB_GA_OperateFailure::szErrorDescribe, LEN_GROUP_DESCRIBE));
};
using SUB_GA_EnterFailure = SUB_GA_OperateFailure;
using CMD_GA_OperateFailed = SUB_GA_OperateFailure;

// Laid out like `SUB_GA_OperateFailure`, a 32-bit code and a text of the same width, so decoding a
// body as the wrong one of the two would not fail. Choose the type by the sub command.
struct SUB_GA_OperateSuccess {
    std::int32_t lOperateCode{};
    std::string szOperateNotice;

    static constexpr auto fields =
        descriptors(field("lOperateCode", &SUB_GA_OperateSuccess::lOperateCode),
                    field("szOperateNotice", &SUB_GA_OperateSuccess::szOperateNotice, LEN_GROUP_DESCRIBE));
};

/// A club's totals, then the statistics of as many members as `dwRecordCount` says.
struct SUB_GA_BattleResult {
    std::uint32_t dwCreateCount{}; ///< Rooms that the club created.
    std::int64_t lConsumeIngot{};  ///< Diamonds spent.
    // Counts the member records that follow, not the rooms or games. It is 32 bits wide, unlike
    // the 16-bit counts of the other lists in this protocol.
    std::uint32_t dwRecordCount{};
    std::vector<tagClubSettleBattleInfo> BattleInfo;

    static constexpr auto fields =
        descriptors(field("dwCreateCount", &SUB_GA_BattleResult::dwCreateCount),
                    field("lConsumeIngot", &SUB_GA_BattleResult::lConsumeIngot),
                    field("dwRecordCount", &SUB_GA_BattleResult::dwRecordCount),
                    countedField("BattleInfo", &SUB_GA_BattleResult::BattleInfo, &SUB_GA_BattleResult::dwRecordCount));
};

// A wrapper with a single nested record, which adds nothing to the body: the bytes are those of
// `tagIMGroupItem`.
struct SUB_GA_GroupItem {
    tagIMGroupItem GroupItem;

    static constexpr auto fields = descriptors(field("GroupItem", &SUB_GA_GroupItem::GroupItem));
};

/// The members of a club, as many as fill the body. A body with part of a member is not read.
struct CMD_GA_GroupMember {
    std::uint32_t dwGroupID{};
    // Has no count, so it takes the rest of the body and must stay the last field. A body of 310
    // bytes is the club id and (310 - 4) / 102 = 3 members. One of 300 leaves a remainder and is
    // not read.
    std::vector<tagIMGroupMemberUser> MemberUser;

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_GA_GroupMember::dwGroupID),
                                               field("MemberUser", &CMD_GA_GroupMember::MemberUser));
};

/// The player's clubs, sent after the login.
struct CMD_GA_QueryProperty {
    std::uint32_t dwUserID{};
    // Counts the clubs in this packet. `SUB_GA_QUERY_PROPERTY_END` is a sub command of its own, so
    // this number alone should not be taken as the end of the list.
    std::uint16_t wGroupCount{};
    std::vector<tagIMGroupProperty> GroupProperty;

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GA_QueryProperty::dwUserID), field("wGroupCount", &CMD_GA_QueryProperty::wGroupCount),
        countedField("GroupProperty", &CMD_GA_QueryProperty::GroupProperty, &CMD_GA_QueryProperty::wGroupCount));
};

/// The head of a club change; the records of its kind bits follow, see `readGroupChange`.
struct CMD_GA_GroupUpdate {
    std::uint32_t dwGroupID{};
    // Pass this byte on to `readGroupChange` once the head has been read, with the stream standing
    // right behind it. With 0x05 the function reads a wealth and then a rule, and leaves
    // `property` empty.
    std::uint8_t cbUpdateKind{}; ///< `UPGROUP_KIND_` bits.

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_GA_GroupUpdate::dwGroupID),
                                               field("cbUpdateKind", &CMD_GA_GroupUpdate::cbUpdateKind));
};

/// A club was dismissed.
struct CMD_GA_GroupDelete {
    std::uint32_t dwGroupID{};

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_GA_GroupDelete::dwGroupID));
};

// Holds only the ids, since a receiver finds the member by `dwMemberID` in the list it already
// has. The counterpart `SUB_GA_MemberInsert` has to bring the whole record.
struct SUB_GA_MemberDelete {
    std::uint32_t dwGroupID{};
    std::uint32_t dwMemberID{}; ///< The removed member's user id.

    static constexpr auto fields = descriptors(field("dwGroupID", &SUB_GA_MemberDelete::dwGroupID),
                                               field("dwMemberID", &SUB_GA_MemberDelete::dwMemberID));
};

struct SUB_GA_MemberInsert {
    std::uint32_t dwGroupID{};
    // The same record as in `CMD_GA_GroupMember`, so a new member can be appended to a list read
    // from there without conversion.
    tagIMGroupMemberUser MemberUser;

    static constexpr auto fields = descriptors(field("dwGroupID", &SUB_GA_MemberInsert::dwGroupID),
                                               field("MemberUser", &SUB_GA_MemberInsert::MemberUser));
};

/// One packet of a club's tables. A list may take several.
struct CMD_GA_TableList {
    std::uint32_t dwGroupID{};
    // Counts the tables of this packet only. As a list may take several packets, the tables have
    // to be gathered until `SUB_GA_TABLE_LIST_FINISH` and not replaced with each packet.
    std::uint16_t wTableCount{};
    std::vector<tagPersonalTableInfo> TableInfo;

    static constexpr auto fields = descriptors(
        field("dwGroupID", &CMD_GA_TableList::dwGroupID), field("wTableCount", &CMD_GA_TableList::wTableCount),
        countedField("TableInfo", &CMD_GA_TableList::TableInfo, &CMD_GA_TableList::wTableCount));
};

/// Who sits at a club table: a user id a seat, `INVALID_DWORD` for an empty one. The count is not read.
struct CMD_GA_TableUserList {
    std::uint16_t wUserCount{};
    // The index is the seat. The array has its full length whatever the number of players, so the
    // body is 2 + 8 * 4 = 34 bytes. The initial value 0 is not the mark of an empty seat, so a
    // sender must write `INVALID_DWORD` there itself.
    std::array<std::uint32_t, GROUP_TABLE_SEATS> dwUserID{};

    static constexpr auto fields = descriptors(field("wUserCount", &CMD_GA_TableUserList::wUserCount),
                                               field("dwUserID", &CMD_GA_TableUserList::dwUserID));
};

// Names the table but neither the user nor the seat. A receiver can move its count of sitting
// players up or down by one, but to learn who sits there it has to ask with
// `CMD_GA_GetTableUserList`.
struct CMD_GA_UserTableStatus {
    std::uint32_t dwGroupID{};
    std::uint32_t dwPersonalRoomID{};
    bool bSit{}; ///< True when a user sat down, false when one stood up.

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_GA_UserTableStatus::dwGroupID),
                                               field("dwPersonalRoomID", &CMD_GA_UserTableStatus::dwPersonalRoomID),
                                               field("bSit", &CMD_GA_UserTableStatus::bSit));
};

// The table is named by club and room id, the same pair as in `CMD_GA_UserTableStatus` and in each
// entry of the table list, so the entry to drop can be found directly.
struct CMD_CS_S_DismissClubTable {
    std::uint32_t dwGroupID{};
    std::uint32_t dwPersonalRoomID{};

    static constexpr auto fields = descriptors(field("dwGroupID", &CMD_CS_S_DismissClubTable::dwGroupID),
                                               field("dwPersonalRoomID", &CMD_CS_S_DismissClubTable::dwPersonalRoomID));
};

/// What a club change carries: the records of its kind bits.
struct GroupChange {
    // An empty optional means that the change says nothing about this part, so a receiver keeps
    // what it has. That is different from a record of zeros, which is present and replaces the old
    // values.
    std::optional<tagIMGroupWealth> wealth;
    std::optional<tagIMGroupProperty> property;
    std::optional<tagIMGroupBattleRule> battleRule;

    /// The `UPGROUP_KIND_` bits of the records present.
    [[nodiscard]] std::uint8_t kindBits() const {
        // Presence counts and not content, so a wealth of zeros still sets its bit. The operands
        // become `int` in the conditional and the `|`, hence the cast back to a byte. Without any
        // record the result is 0.
        return static_cast<std::uint8_t>((wealth ? UPGROUP_KIND_WEALTH : 0) | (property ? UPGROUP_KIND_PROPERTY : 0) |
                                         (battleRule ? UPGROUP_KIND_BATTLERULE : 0));
    }
};

/// Reads the records that `kindBits` announces, in the order wealth, property, rule. Unknown bits carry nothing.
/// Throws `TruncatedPacket` when the body ends inside one.
GroupChange readGroupChange(InputStream& in, std::uint8_t kindBits);
// Writes the records in the order in which `readGroupChange` expects them, and nothing at all for
// an empty change. The head with `change.kindBits()` must already be in the stream, as the records
// do not say what they are.
void writeGroupChange(OutPutStream& out, const GroupChange& change);

/// The update request that the club screens build: the head with `cbUpdateKind` set from the one record.
template <typename Record>
requires std::same_as<Record, tagIMGroupWealth> || std::same_as<Record, tagIMGroupProperty> ||
    std::same_as<Record, tagIMGroupBattleRule>
        OutPutStream makeUpdateGroup(SUB_GA_UpdateGroup head, const Record& record) {
    // Serves only to derive the kind: the record is put in its slot and `kindBits` turns that into
    // the bit, so the mapping from type to bit stays in one place.
    GroupChange change;
    if constexpr (std::same_as<Record, tagIMGroupWealth>) {
        change.wealth = record;
    } else if constexpr (std::same_as<Record, tagIMGroupProperty>) {
        change.property = record;
    } else {
        // The constraint admits three types, so only the battle rule can arrive here. A fourth
        // type added to the constraint needs a branch of its own, or it would end up in this one.
        change.battleRule = record;
    }
    // Must come before `makePacket`, which takes the finished head. One slot is filled, so one bit
    // is set: 0x01 for a wealth, 0x02 for a property, 0x04 for a rule. `head` is a copy, so the
    // caller's own head stays as it was.
    head.cbUpdateKind = change.kindBits();
    return makePacket(MDM_GA_LOGIC_SERVICE, SUB_GA_UPDATE_GROUP, head, record);
}

} // namespace CMD_Club
} // namespace zandrel
