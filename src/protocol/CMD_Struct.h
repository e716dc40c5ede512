/*
 * Lays out plain records and gives each one a constexpr `fields` list that pairs a name with a
 * member pointer, so that generic code can walk a record without knowing its type. A text entry
 * also carries its length, and a record may hold another, as a mail holds three times. Nothing
 * here keeps state, and the one check is the size comparison behind the room record, made while
 * compiling. A member added to a struct has to be added to its list too, or code that goes by the
 * list passes over it.
 */
#pragma once

#include "protocol/Descriptors.h"
#include "protocol/Limits.h"

namespace zandrel {

/// The records that the protocols of several servers share. Scores are hundredths of a rupee.
inline namespace CMD_Struct {

// Eight 16-bit numbers, 16 bytes in all, in the order of the Windows structure of the same name:
// the day of the week stands between the month and the day. An unfilled value has month 0 and day
// 0, which no calendar date has.
struct SYSTEMTIME {
    std::uint16_t wYear{};
    std::uint16_t wMonth{};
    std::uint16_t wDayOfWeek{};
    std::uint16_t wDay{};
    std::uint16_t wHour{};
    std::uint16_t wMinute{};
    std::uint16_t wSecond{};
    std::uint16_t wMilliseconds{};

    static constexpr auto fields =
        descriptors(field("wYear", &SYSTEMTIME::wYear), field("wMonth", &SYSTEMTIME::wMonth),
                    field("wDayOfWeek", &SYSTEMTIME::wDayOfWeek), field("wDay", &SYSTEMTIME::wDay),
                    field("wHour", &SYSTEMTIME::wHour), field("wMinute", &SYSTEMTIME::wMinute),
                    field("wSecond", &SYSTEMTIME::wSecond), field("wMilliseconds", &SYSTEMTIME::wMilliseconds));
};

/// A room.
struct tagGameServer {
    std::uint16_t wKindID{};
    std::uint16_t wNodeID{};
    std::uint16_t wSortID{};
    // Sixteen bits here, while `dwServerID` of `CMD_MB_SearchResult` has 32. Widen this one to
    // compare them: cut to 16 bits, 65537 would become 1 and match another room.
    std::uint16_t wServerID{};
    std::uint16_t wServerKind{};
    std::uint16_t wServerType{}; ///< A `GAME_GENRE_` value.
    std::uint16_t wServerLevel{};
    std::uint16_t wServerPort{};
    std::int64_t lCellScore{};     ///< The base stake.
    std::uint8_t cbExtraWinPro{};  ///< The rebate ratio.
    std::int64_t lEnterScore{};    ///< The least balance to enter.
    // Test for 0 before comparing, or every positive balance would seem to be above the limit. A
    // value of 500000 is 5,000 rupees.
    std::int64_t lMaxTableScore{}; ///< The greatest balance at a table, or 0 for no limit.
    std::uint32_t dwServerRule{};
    std::uint32_t dwOnLineCount{};
    std::uint32_t dwAndroidCount{}; ///< Robot players.
    std::uint32_t dwPlayLimit{};    ///< The lower bet limit.
    std::string szServerAddr;
    std::string szServerName;
    // The same coding as `cbPlayMode` of `CMD_MB_QueryGameServer`.
    std::uint32_t dwSurportType{}; ///< Of a personal room: 1 gold, 0 score.
    std::uint16_t wTableCount{};
    std::int64_t lJackpotScore{};
    std::uint32_t dwSetPlayerCount{}; ///< Players at a table.

    static constexpr auto fields = descriptors(
        field("wKindID", &tagGameServer::wKindID), field("wNodeID", &tagGameServer::wNodeID),
        field("wSortID", &tagGameServer::wSortID), field("wServerID", &tagGameServer::wServerID),
        field("wServerKind", &tagGameServer::wServerKind), field("wServerType", &tagGameServer::wServerType),
        field("wServerLevel", &tagGameServer::wServerLevel), field("wServerPort", &tagGameServer::wServerPort),
        field("lCellScore", &tagGameServer::lCellScore), field("cbExtraWinPro", &tagGameServer::cbExtraWinPro),
        field("lEnterScore", &tagGameServer::lEnterScore), field("lMaxTableScore", &tagGameServer::lMaxTableScore),
        field("dwServerRule", &tagGameServer::dwServerRule), field("dwOnLineCount", &tagGameServer::dwOnLineCount),
        field("dwAndroidCount", &tagGameServer::dwAndroidCount), field("dwPlayLimit", &tagGameServer::dwPlayLimit),
        field("szServerAddr", &tagGameServer::szServerAddr, 32),
        field("szServerName", &tagGameServer::szServerName, 32), field("dwSurportType", &tagGameServer::dwSurportType),
        field("wTableCount", &tagGameServer::wTableCount), field("lJackpotScore", &tagGameServer::lJackpotScore),
        field("dwSetPlayerCount", &tagGameServer::dwSetPlayerCount));
};
// The numbers take 75 bytes and the two texts the rest. A changed width or text length, or an
// entry left out of `fields`, stops the build here. Swapping `wNodeID` and `wSortID` in the list
// would not, since the sum stays the same.
static_assert(wireSize<tagGameServer> == yl::LEN_GAME_SERVER_ITEM);

/// A user in a room.
struct tagMobileUserInfoHead {
    std::uint32_t dwGameID{};
    std::uint32_t dwUserID{};
    std::uint16_t wFaceID{};
    std::uint32_t dwCustomID{};
    std::uint8_t cbGender{};
    std::uint8_t cbMemberOrder{};
    std::uint16_t wTableID{};
    std::uint16_t wChairID{};
    std::uint8_t cbUserStatus{}; ///< A `US_` value.
    std::int64_t lScore{};
    std::int64_t lBoundScore{}; ///< The part of the balance that cannot be withdrawn.
    std::string szNickName;

    static constexpr auto fields = descriptors(
        field("dwGameID", &tagMobileUserInfoHead::dwGameID), field("dwUserID", &tagMobileUserInfoHead::dwUserID),
        field("wFaceID", &tagMobileUserInfoHead::wFaceID), field("dwCustomID", &tagMobileUserInfoHead::dwCustomID),
        field("cbGender", &tagMobileUserInfoHead::cbGender),
        field("cbMemberOrder", &tagMobileUserInfoHead::cbMemberOrder),
        field("wTableID", &tagMobileUserInfoHead::wTableID), field("wChairID", &tagMobileUserInfoHead::wChairID),
        field("cbUserStatus", &tagMobileUserInfoHead::cbUserStatus), field("lScore", &tagMobileUserInfoHead::lScore),
        field("lBoundScore", &tagMobileUserInfoHead::lBoundScore),
        field("szNickName", &tagMobileUserInfoHead::szNickName, yl::LEN_NICKNAME));
};

// Carries no user id, so the reader has to know the user from elsewhere. The two scores have the
// names and types of those in `tagMobileUserInfoHead` and can replace them one for one.
struct tagMobileUserScore {
    std::int64_t lScore{};
    std::int64_t lBoundScore{};
    // The one floating-point member in these records. The scores are whole hundredths, so mixing
    // the two needs a deliberate rounding.
    double dBeans{};
    std::uint32_t dwWinCount{};
    std::uint32_t dwLostCount{};
    std::uint32_t dwDrawCount{};
    std::uint32_t dwFleeCount{};
    std::uint32_t dwExperience{};

    static constexpr auto fields = descriptors(
        field("lScore", &tagMobileUserScore::lScore), field("lBoundScore", &tagMobileUserScore::lBoundScore),
        field("dBeans", &tagMobileUserScore::dBeans), field("dwWinCount", &tagMobileUserScore::dwWinCount),
        field("dwLostCount", &tagMobileUserScore::dwLostCount), field("dwDrawCount", &tagMobileUserScore::dwDrawCount),
        field("dwFleeCount", &tagMobileUserScore::dwFleeCount),
        field("dwExperience", &tagMobileUserScore::dwExperience));
};

struct tabTableStatus {
    std::uint8_t cbTableLock{};
    std::uint8_t cbPlayStatus{};
    // Holds at most 2,147,483,647, which is 21,474,836.47 rupees. The stake of the same name in
    // `tagGameServer` has 64 bits, so a larger one does not fit here.
    std::int32_t lCellScore{}; ///< Four bytes, despite its prefix.

    static constexpr auto fields = descriptors(field("cbTableLock", &tabTableStatus::cbTableLock),
                                               field("cbPlayStatus", &tabTableStatus::cbPlayStatus),
                                               field("lCellScore", &tabTableStatus::lCellScore));
};

/// A user's seat.
struct tagUserStatus {
    // Table, chair and status match `tagMobileUserInfoHead` in name and width, so a change of seat
    // can be copied over the user's record member by member.
    std::uint16_t wTableID{};
    std::uint16_t wChairID{};
    std::uint8_t cbUserStatus{};

    static constexpr auto fields =
        descriptors(field("wTableID", &tagUserStatus::wTableID), field("wChairID", &tagUserStatus::wChairID),
                    field("cbUserStatus", &tagUserStatus::cbUserStatus));
};

/// A mail.
struct tagAccountMessage {
    std::uint32_t dwMessageID{};
    std::uint32_t dwUserID{};
    // The record has a title but no member for the mail's text.
    std::string szMessageTitle;
    SYSTEMTIME SendDate{};
    std::int64_t lRewardCount{};
    std::uint8_t cbMessageStatus{}; ///< 0 unread, 1 read.
    // Kept apart from `cbMessageStatus`: 1 there and 0 here is a mail that was read but whose
    // reward is unclaimed.
    std::uint8_t cbIsReceive{};     ///< 1 when the reward was claimed.
    SYSTEMTIME CoinExpire{};
    SYSTEMTIME MsgExpire{};

    static constexpr auto fields = descriptors(
        field("dwMessageID", &tagAccountMessage::dwMessageID), field("dwUserID", &tagAccountMessage::dwUserID),
        field("szMessageTitle", &tagAccountMessage::szMessageTitle, 20),
        field("SendDate", &tagAccountMessage::SendDate), field("lRewardCount", &tagAccountMessage::lRewardCount),
        field("cbMessageStatus", &tagAccountMessage::cbMessageStatus),
        field("cbIsReceive", &tagAccountMessage::cbIsReceive), field("CoinExpire", &tagAccountMessage::CoinExpire),
        field("MsgExpire", &tagAccountMessage::MsgExpire));
};

} // namespace CMD_Struct
} // namespace zandrel
