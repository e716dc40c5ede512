/*
 * Describes the rooms, fees, rules and scores of private play as plain records, each with a
 * `fields` list that ties names to members. The small records are built into the larger ones by
 * value: player scores into the two room records, general rules and cell scores into the rule
 * record, and the gold room into its list row. Four records are checked at compile time against
 * lengths from `Define_Private`, so a changed width in one of them, or in a record nested in it,
 * stops the build. The checks compare totals and cannot notice two members of equal width that
 * have changed places.
 */
#pragma once

#include "protocol/CMD_Struct.h"
#include "protocol/Define_Private.h"

namespace zandrel {

/// The records that the replies about private rooms share. Scores are hundredths of a rupee.
inline namespace Struct_Private {

/// A fee configuration of a game kind.
struct tagPersonalTableParameter {
    // The same two values appear in `tagPersonalRoomOption::cbPlayMode`, so a change to their
    // meaning has to cover both records.
    std::uint8_t cbPlayMode{}; ///< 0 score, 1 gold.
    std::uint32_t dwDrawTimeLimit{};
    std::uint32_t dwDrawCountLimit{}; ///< Rounds, or 0 for no limit.
    // In hundredths of a rupee, so 2500 is 25 rupees.
    std::int64_t lIniScore{};
    std::int64_t lFeeScore{};  ///< When the creator pays.
    // 16 bits, against 64 for `lFeeScore`, so a share cannot exceed 65535. Check the range before
    // copying a fee from the wider member into this one.
    std::uint16_t wAAPayFee{}; ///< Each player's share when every player pays.
    std::uint8_t cbGameMode{};

    // Keep the entries in step with the members above. `lIniScore` and `lFeeScore` are both 64
    // bits wide, so exchanging them would leave the total unchanged and pass the size check below.
    static constexpr auto fields = descriptors(field("cbPlayMode", &tagPersonalTableParameter::cbPlayMode),
                                               field("dwDrawTimeLimit", &tagPersonalTableParameter::dwDrawTimeLimit),
                                               field("dwDrawCountLimit", &tagPersonalTableParameter::dwDrawCountLimit),
                                               field("lIniScore", &tagPersonalTableParameter::lIniScore),
                                               field("lFeeScore", &tagPersonalTableParameter::lFeeScore),
                                               field("wAAPayFee", &tagPersonalTableParameter::wAAPayFee),
                                               field("cbGameMode", &tagPersonalTableParameter::cbGameMode));
};
// The members hold 1 + 4 + 4 + 8 + 8 + 2 + 1 = 28 bytes, but alignment normally pads the struct to
// 40. The check therefore uses `wireSize` and not `sizeof`.
static_assert(wireSize<tagPersonalTableParameter> == Define_Private::LEN_PERSONAL_TABLE_PARAMETER);

// One player's result in a private room. It is an array element in both `tagPersonalRoomInfo` and
// `tagQueryPersonalRoomUserScore`, so a change of width here is multiplied by the number of seats
// in each.
struct tagPersonalUserScoreInfo {
    std::uint32_t dwUserID{};
    std::string szUserNicname;
    // Signed, so a loss can be stored as a negative amount: -1500 is 15 rupees down.
    std::int64_t lScore{};
    std::int64_t lGrade{};
    std::int64_t lTaxCount{};

    // The nickname needs the explicit length `yl::LEN_NICKNAME`, since the string itself can be of
    // any length. `tagQueryPersonalRoomUserScore` uses the same length for the owner's name.
    static constexpr auto fields = descriptors(
        field("dwUserID", &tagPersonalUserScoreInfo::dwUserID),
        field("szUserNicname", &tagPersonalUserScoreInfo::szUserNicname, yl::LEN_NICKNAME),
        field("lScore", &tagPersonalUserScoreInfo::lScore), field("lGrade", &tagPersonalUserScoreInfo::lGrade),
        field("lTaxCount", &tagPersonalUserScoreInfo::lTaxCount));
};

/// A room that the player created.
struct tagPersonalRoomInfo {
    std::uint32_t dwPersonalRoomID{};
    std::uint32_t dwGameKindID{};
    std::uint32_t dwPlayTurnCount{}; ///< The round limit.
    // A limit of 3600 is one hour.
    std::uint32_t dwPlayTimeLimit{}; ///< Seconds.
    // Named like a flag but holds one of several states, so compare it with the `tabRoomState`
    // values instead of testing it for nonzero.
    std::uint8_t cbIsDisssumRoom{};  ///< A `tabRoomState`.
    SYSTEMTIME sysCreateTime;
    SYSTEMTIME sysDissumeTime; ///< All zero while the room is open.
    std::uint8_t cbPayMode{};  ///< A `tabPayMode`.
    // One byte in spite of the `l` prefix, which marks 64-bit amounts elsewhere in these records.
    // Values stop at 255.
    std::uint8_t lNeedRoomCard{};
    // Also one byte, while the member of the same name in `tagGoldPersonalRoomInfo` has two. Code
    // that handles both records must not assume a shared width.
    std::uint8_t lPlayerCount{};
    std::uint16_t wBeginFeeTime{};
    std::uint16_t wEndFeeTime{};
    std::uint16_t wCurSitCount{};
    std::uint8_t cbGameMode{};
    // The number of seats is fixed by `PERSONAL_ROOM_CHAIR` and does not depend on `lPlayerCount`
    // or `wCurSitCount`; a room with fewer players still carries the full array.
    std::array<tagPersonalUserScoreInfo, Define_Private::PERSONAL_ROOM_CHAIR> PersonalUserScoreInfo{};

    // The entries run in the order of the members, with the score array last. Several neighbours
    // have the same type, such as the two times and the two fee hours, so the compiler will not
    // notice a mix-up between them.
    static constexpr auto fields =
        descriptors(field("dwPersonalRoomID", &tagPersonalRoomInfo::dwPersonalRoomID),
                    field("dwGameKindID", &tagPersonalRoomInfo::dwGameKindID),
                    field("dwPlayTurnCount", &tagPersonalRoomInfo::dwPlayTurnCount),
                    field("dwPlayTimeLimit", &tagPersonalRoomInfo::dwPlayTimeLimit),
                    field("cbIsDisssumRoom", &tagPersonalRoomInfo::cbIsDisssumRoom),
                    field("sysCreateTime", &tagPersonalRoomInfo::sysCreateTime),
                    field("sysDissumeTime", &tagPersonalRoomInfo::sysDissumeTime),
                    field("cbPayMode", &tagPersonalRoomInfo::cbPayMode),
                    field("lNeedRoomCard", &tagPersonalRoomInfo::lNeedRoomCard),
                    field("lPlayerCount", &tagPersonalRoomInfo::lPlayerCount),
                    field("wBeginFeeTime", &tagPersonalRoomInfo::wBeginFeeTime),
                    field("wEndFeeTime", &tagPersonalRoomInfo::wEndFeeTime),
                    field("wCurSitCount", &tagPersonalRoomInfo::wCurSitCount),
                    field("cbGameMode", &tagPersonalRoomInfo::cbGameMode),
                    field("PersonalUserScoreInfo", &tagPersonalRoomInfo::PersonalUserScoreInfo));
};

/// A room that the player joined, with the scores of its players.
struct tagQueryPersonalRoomUserScore {
    std::uint32_t dwPersonalRoomID{};
    std::string szUserNicname; ///< The owner's.
    std::uint32_t dwPlayTurnCount{};
    std::uint32_t dwPlayTimeLimit{};
    SYSTEMTIME sysCreateTime;
    SYSTEMTIME sysDissumeTime;
    // The eight is written out and does not follow `PERSONAL_ROOM_CHAIR`. Changing that constant
    // resizes `tagPersonalRoomInfo` but leaves this record as it is.
    std::array<tagPersonalUserScoreInfo, 8> PersonalUserScoreInfo{};

    static constexpr auto fields =
        descriptors(field("dwPersonalRoomID", &tagQueryPersonalRoomUserScore::dwPersonalRoomID),
                    field("szUserNicname", &tagQueryPersonalRoomUserScore::szUserNicname, yl::LEN_NICKNAME),
                    field("dwPlayTurnCount", &tagQueryPersonalRoomUserScore::dwPlayTurnCount),
                    field("dwPlayTimeLimit", &tagQueryPersonalRoomUserScore::dwPlayTimeLimit),
                    field("sysCreateTime", &tagQueryPersonalRoomUserScore::sysCreateTime),
                    field("sysDissumeTime", &tagQueryPersonalRoomUserScore::sysDissumeTime),
                    field("PersonalUserScoreInfo", &tagQueryPersonalRoomUserScore::PersonalUserScoreInfo));
};
// Covers the nested score records too: one more 4-byte member in `tagPersonalUserScoreInfo` would
// add 8 * 4 = 32 bytes here and stop the build.
static_assert(wireSize<tagQueryPersonalRoomUserScore> == Define_Private::LEN_PERSONAL_ROOM_SCORE);

/// The room configuration of a game kind. The four time limits are the server's, in seconds.
struct tagPersonalRoomOption {
    std::uint8_t cbPlayMode{};   ///< 0 score, 1 gold.
    std::uint8_t cbIsJoinGame{}; ///< 1 when the creator plays at the table.
    // The smallest and largest number of players. The record stores the two bounds as given and
    // does not check that they are in order.
    std::uint8_t cbMinPeople{};
    std::uint8_t cbMaxPeople{};
    // Both cell score bounds are in hundredths of a rupee, so a range of 100 to 5000 means 1 to 50
    // rupees.
    std::int64_t lMinCellScore{};
    std::int64_t lMaxCellScore{};
    std::int64_t lPersonalRoomTax{};
    std::uint16_t wCanCreateCount{}; ///< Rooms that a player may hold.
    std::uint32_t dwPlayTurnCount{};
    std::uint32_t dwPlayTimeLimit{};
    // This and the next three members are all 32-bit seconds. Only their names and places tell
    // them apart, so keep the order when editing the list below.
    std::uint32_t dwTimeAfterBeginCount{};
    std::uint32_t dwTimeOffLineCount{};
    std::uint32_t dwTimeNotBeginGame{};
    std::uint32_t dwTimeAfterCreateRoom{};
    std::uint16_t wBeginFeeTime{}; ///< The hours of the day that bound the free period.
    std::uint16_t wEndFeeTime{};
    // The balance bounds are 64 bits wide, like the other amounts of this record, so they can be
    // compared with one another without a conversion.
    std::int64_t lMinEnterScore{};
    std::int64_t lMaxEnterScore{};

    // Each entry pairs a string with a member pointer, and the compiler does not compare the two.
    // When copying a line, change both halves.
    static constexpr auto fields =
        descriptors(field("cbPlayMode", &tagPersonalRoomOption::cbPlayMode),
                    field("cbIsJoinGame", &tagPersonalRoomOption::cbIsJoinGame),
                    field("cbMinPeople", &tagPersonalRoomOption::cbMinPeople),
                    field("cbMaxPeople", &tagPersonalRoomOption::cbMaxPeople),
                    field("lMinCellScore", &tagPersonalRoomOption::lMinCellScore),
                    field("lMaxCellScore", &tagPersonalRoomOption::lMaxCellScore),
                    field("lPersonalRoomTax", &tagPersonalRoomOption::lPersonalRoomTax),
                    field("wCanCreateCount", &tagPersonalRoomOption::wCanCreateCount),
                    field("dwPlayTurnCount", &tagPersonalRoomOption::dwPlayTurnCount),
                    field("dwPlayTimeLimit", &tagPersonalRoomOption::dwPlayTimeLimit),
                    field("dwTimeAfterBeginCount", &tagPersonalRoomOption::dwTimeAfterBeginCount),
                    field("dwTimeOffLineCount", &tagPersonalRoomOption::dwTimeOffLineCount),
                    field("dwTimeNotBeginGame", &tagPersonalRoomOption::dwTimeNotBeginGame),
                    field("dwTimeAfterCreateRoom", &tagPersonalRoomOption::dwTimeAfterCreateRoom),
                    field("wBeginFeeTime", &tagPersonalRoomOption::wBeginFeeTime),
                    field("wEndFeeTime", &tagPersonalRoomOption::wEndFeeTime),
                    field("lMinEnterScore", &tagPersonalRoomOption::lMinEnterScore),
                    field("lMaxEnterScore", &tagPersonalRoomOption::lMaxEnterScore));
};

/// The base scores offered for a new room.
struct tagPersonalCellScore {
    // 32 bits each, unlike the 64-bit cell scores elsewhere. The largest value, 2147483647, is
    // about 21.4 million rupees, so widen to 64 bits before multiplying by a count or a rate.
    std::array<std::int32_t, Define_Private::CELL_SCORE_NUM> nCellScore{};

    static constexpr auto fields = descriptors(field("nCellScore", &tagPersonalCellScore::nCellScore));
};

// One set of general settings for a room, made of seven 32-bit numbers. It has no padding and
// takes 28 bytes, which the size of `tagPersonalRuleNormal` counts five times.
struct tagPersonalGeneralRule {
    std::int32_t nTurnCount{};
    std::int32_t nPlayerCount{};
    std::int32_t nFee{};
    // 32 bits here and 64 in `tagPersonalTableParameter::lIniScore`, so copying from that member
    // to this one can lose the upper half.
    std::int32_t nIniScore{};
    std::int32_t nExOne{};
    std::int32_t nExTwo{};
    std::int32_t nExThree{};

    static constexpr auto fields = descriptors(
        field("nTurnCount", &tagPersonalGeneralRule::nTurnCount),
        field("nPlayerCount", &tagPersonalGeneralRule::nPlayerCount), field("nFee", &tagPersonalGeneralRule::nFee),
        field("nIniScore", &tagPersonalGeneralRule::nIniScore), field("nExOne", &tagPersonalGeneralRule::nExOne),
        field("nExTwo", &tagPersonalGeneralRule::nExTwo), field("nExThree", &tagPersonalGeneralRule::nExThree));
};

/// The part of the rule reply that comes before the game's own rule bytes.
struct tagPersonalRuleNormal {
    // A single byte before 4-byte numbers. The compiler normally leaves three unused bytes after
    // it in memory, so copying packed bytes straight over this struct would put `personalRule` in
    // the wrong place.
    std::uint8_t cbSpecialRule{};
    std::array<tagPersonalGeneralRule, 5> personalRule{};
    tagPersonalCellScore personalCellScore;

    static constexpr auto fields = descriptors(field("cbSpecialRule", &tagPersonalRuleNormal::cbSpecialRule),
                                               field("personalRule", &tagPersonalRuleNormal::personalRule),
                                               field("personalCellScore", &tagPersonalRuleNormal::personalCellScore));
};
// The total is 1 + 5 * 28 = 141 bytes plus 4 for each of the `CELL_SCORE_NUM` cell scores.
// Changing that constant or the five has to agree with `LEN_PERSONAL_OTHER`.
static_assert(wireSize<tagPersonalRuleNormal> == Define_Private::LEN_PERSONAL_OTHER);

/// The extra configuration of a game kind.
struct tagPersonalRule {
    // Kept as raw bytes of a fixed length. This record gives them no structure, so whoever reads
    // them has to know the layout for the game kind.
    std::array<std::uint8_t, Define_Private::LEN_PERSONAL_RULE> cbPersonalRule{};

    static constexpr auto fields = descriptors(field("cbPersonalRule", &tagPersonalRule::cbPersonalRule));
};

/// A room that is played for money.
struct tagGoldPersonalRoomInfo {
    std::uint32_t dwPersonalRoomID{};
    std::uint32_t dwGameKindID{};
    std::uint32_t dwServerID{};
    std::uint32_t dwTableID{};
    std::int64_t lCellScore{};
    // Divide by 1000, not by 100: a rate of 25 is 2.5 percent, so 20000 hundredths give a tax of
    // 500.
    std::uint32_t dwRoomTax{};    ///< Per mille.
    // Free seats are this minus `lPlayerCount`: 6 seats with 4 players in leave 2. Both have the
    // same type, so swapping them compiles and keeps the size, but turns the result negative.
    std::uint16_t wPlayerCount{}; ///< Seats.
    std::uint16_t lPlayerCount{}; ///< Players in.
    std::uint16_t wBeginFeeTime{};
    std::uint16_t wEndFeeTime{};
    // The two limits are in hundredths of a rupee, as `lCellScore` is, so they compare directly
    // with it.
    std::int64_t lEnterScoreLimit{};
    std::int64_t lLeaveScoreLimit{};

    static constexpr auto fields = descriptors(field("dwPersonalRoomID", &tagGoldPersonalRoomInfo::dwPersonalRoomID),
                                               field("dwGameKindID", &tagGoldPersonalRoomInfo::dwGameKindID),
                                               field("dwServerID", &tagGoldPersonalRoomInfo::dwServerID),
                                               field("dwTableID", &tagGoldPersonalRoomInfo::dwTableID),
                                               field("lCellScore", &tagGoldPersonalRoomInfo::lCellScore),
                                               field("dwRoomTax", &tagGoldPersonalRoomInfo::dwRoomTax),
                                               field("wPlayerCount", &tagGoldPersonalRoomInfo::wPlayerCount),
                                               field("lPlayerCount", &tagGoldPersonalRoomInfo::lPlayerCount),
                                               field("wBeginFeeTime", &tagGoldPersonalRoomInfo::wBeginFeeTime),
                                               field("wEndFeeTime", &tagGoldPersonalRoomInfo::wEndFeeTime),
                                               field("lEnterScoreLimit", &tagGoldPersonalRoomInfo::lEnterScoreLimit),
                                               field("lLeaveScoreLimit", &tagGoldPersonalRoomInfo::lLeaveScoreLimit));
};

/// One row of the gold-room list: the room, its rule and when it was made.
struct tagGoldPersonalRoomItem {
    // Held by value, so its 52 bytes of members form the first part of the row. The room record
    // has its own `fields` list, and a change there reaches this row without an edit here.
    tagGoldPersonalRoomInfo RoomInfo;
    std::array<std::uint8_t, Define_Private::RULE_LEN> cbGameRule{};
    // Text, where the other room records hold a `SYSTEMTIME`, so the creation times of the two
    // kinds cannot be compared without parsing this one.
    std::string szCreateTime;

    static constexpr auto fields = descriptors(field("RoomInfo", &tagGoldPersonalRoomItem::RoomInfo),
                                               field("cbGameRule", &tagGoldPersonalRoomItem::cbGameRule),
                                               field("szCreateTime", &tagGoldPersonalRoomItem::szCreateTime, 32));
};
// Also the size check for `tagGoldPersonalRoomInfo`, which has none of its own. The sum consists
// of that record, `RULE_LEN` rule bytes and the text field of length 32.
static_assert(wireSize<tagGoldPersonalRoomItem> == Define_Private::LEN_GOLDROOMINFO);

} // namespace Struct_Private
} // namespace zandrel
