/*
 * Describes match settings, match rewards and the matches of a room as plain records, each paired
 * with a `fields` list that names its members through member pointers. Larger records hold smaller
 * ones by value, so the smaller types are defined first: `tagMatchRounds` sits in both kinds of
 * match, and `tagMatchRewardInfo` sits in `tagGameMatch`. The numeric members start at zero, so a
 * new record is blank until it is filled. A member that is added, removed or retyped has to be
 * changed in the list as well, because nothing here derives one from the other.
 */
#pragma once

#include "protocol/CMD_Struct.h"

namespace zandrel {

/// The records that match messages and match room lists share. Scores are hundredths of a rupee.
inline namespace Struct_Match {

// Sizes `hMatchRounds` in both match records, so a change here alters the two layouts together. It
// is separate from `MAX_MATCH_SECTION`, although both are ten now.
inline constexpr std::size_t MAX_MATCH_ROUNDS = 10;
inline constexpr std::size_t MAX_MATCH_SECTION = 10;
inline constexpr std::size_t LEN_MATCH_TITLE = 32;

// One slot of a match's round table. It is stored by value in fixed arrays, so its size counts ten
// times in each match record.
struct tagMatchRounds {
    std::uint8_t cbPlayCount{}; ///< Hands in the round.
    std::uint16_t wPromotion{}; ///< Players promoted.

    // The list comes after the members because the initialiser of a static member can name just
    // what is declared above it. The two members hold 1 + 2 = 3 bytes, but alignment normally
    // makes the struct 4, so its memory image is not the packed form.
    static constexpr auto fields = descriptors(field("cbPlayCount", &tagMatchRounds::cbPlayCount),
                                               field("wPromotion", &tagMatchRounds::wPromotion));
};

/// A match that starts at a set time.
struct tagLockTimeMatch {
    // Three times of the same type stand side by side. Swapping two of them in the list below
    // would still compile, so keep each name with its own member.
    SYSTEMTIME MatchStartTime;
    SYSTEMTIME SignupStartTime;
    SYSTEMTIME SignupEndTime;
    std::uint8_t cbMatchMode{}; ///< A `MATCH_MODE_`.
    std::uint16_t wMaxSignupUser{};
    std::uint16_t wStartUserCount{};
    std::int64_t lInitalBase{};
    std::int64_t lInitalScore{};
    // The array has ten slots whatever `cbTotalRounds` says. That count is one byte and can reach
    // 255, so code that loops by it must also stop at the array's size.
    std::array<tagMatchRounds, MAX_MATCH_ROUNDS> hMatchRounds{};
    std::uint8_t cbTotalRounds{};
    std::uint8_t cbTotalPlayCount{};

    // The names repeat the members' spelling letter for letter, `lInitalBase` included, so a
    // rename has to be made in the string and the pointer together.
    static constexpr auto fields = descriptors(
        field("MatchStartTime", &tagLockTimeMatch::MatchStartTime),
        field("SignupStartTime", &tagLockTimeMatch::SignupStartTime),
        field("SignupEndTime", &tagLockTimeMatch::SignupEndTime), field("cbMatchMode", &tagLockTimeMatch::cbMatchMode),
        field("wMaxSignupUser", &tagLockTimeMatch::wMaxSignupUser),
        field("wStartUserCount", &tagLockTimeMatch::wStartUserCount),
        field("lInitalBase", &tagLockTimeMatch::lInitalBase), field("lInitalScore", &tagLockTimeMatch::lInitalScore),
        field("hMatchRounds", &tagLockTimeMatch::hMatchRounds),
        field("cbTotalRounds", &tagLockTimeMatch::cbTotalRounds),
        field("cbTotalPlayCount", &tagLockTimeMatch::cbTotalPlayCount));
};

/// A match that starts once enough players are in.
struct tagImmediateMatch {
    std::uint16_t wStartUserCount{};
    std::uint16_t wAndroidUserCount{}; ///< Robot players.
    std::uint16_t wAndroidDelaySignupTime{};
    std::int64_t lInitalBase{};
    std::int64_t lInitalScore{};
    std::array<tagMatchRounds, MAX_MATCH_ROUNDS> hMatchRounds{};
    std::uint8_t cbTotalRounds{};
    std::uint8_t cbTotalPlayCount{};
    std::uint8_t cbInitAndroidMin{};
    std::uint8_t cbInitAndroidMax{};
    // Four bytes wide although it is named like a flag; a C++ `bool` is usually one byte, and
    // using it here would shorten the record.
    std::int32_t bAndroidCheat{};
    std::uint8_t cbNo1Ratio1{};
    std::uint8_t cbNo1Ratio2{};
    std::uint8_t cbNo1Ratio3{};
    std::uint16_t wAndroidFullTime{};
    std::uint8_t cbTotalSection{};
    // Sized by `MAX_MATCH_SECTION`, not by the round limit. `cbTotalSection` is a separate byte,
    // so check it against this array before using it as a loop bound.
    std::array<std::uint8_t, MAX_MATCH_SECTION> cbSectionCount{};

    static constexpr auto fields = descriptors(
        field("wStartUserCount", &tagImmediateMatch::wStartUserCount),
        field("wAndroidUserCount", &tagImmediateMatch::wAndroidUserCount),
        field("wAndroidDelaySignupTime", &tagImmediateMatch::wAndroidDelaySignupTime),
        field("lInitalBase", &tagImmediateMatch::lInitalBase), field("lInitalScore", &tagImmediateMatch::lInitalScore),
        field("hMatchRounds", &tagImmediateMatch::hMatchRounds),
        field("cbTotalRounds", &tagImmediateMatch::cbTotalRounds),
        field("cbTotalPlayCount", &tagImmediateMatch::cbTotalPlayCount),
        field("cbInitAndroidMin", &tagImmediateMatch::cbInitAndroidMin),
        field("cbInitAndroidMax", &tagImmediateMatch::cbInitAndroidMax),
        field("bAndroidCheat", &tagImmediateMatch::bAndroidCheat),
        field("cbNo1Ratio1", &tagImmediateMatch::cbNo1Ratio1), field("cbNo1Ratio2", &tagImmediateMatch::cbNo1Ratio2),
        field("cbNo1Ratio3", &tagImmediateMatch::cbNo1Ratio3),
        field("wAndroidFullTime", &tagImmediateMatch::wAndroidFullTime),
        field("cbTotalSection", &tagImmediateMatch::cbTotalSection),
        field("cbSectionCount", &tagImmediateMatch::cbSectionCount));
};

/// The reward of one rank.
struct tagMatchRewardInfo {
    std::uint16_t wRankID{};
    std::int64_t lRewardGold{};
    std::int64_t lRewardIngot{};
    std::uint32_t dwTicket{};

    // The members hold 2 + 8 + 8 + 4 = 22 bytes, while 8-byte alignment makes the struct 32 in
    // memory. Work from this list rather than from `sizeof` when a packed size is needed.
    static constexpr auto fields = descriptors(
        field("wRankID", &tagMatchRewardInfo::wRankID), field("lRewardGold", &tagMatchRewardInfo::lRewardGold),
        field("lRewardIngot", &tagMatchRewardInfo::lRewardIngot), field("dwTicket", &tagMatchRewardInfo::dwTicket));
};

/// One match of a room.
struct tagGameMatch {
    std::uint16_t wServerID{};
    std::uint32_t dwMatchID{};
    std::uint8_t cbMatchType{}; ///< A `MATCH_TYPE_`.
    std::string szMatchName;
    std::uint8_t cbFeeType{};    ///< A `FEE_TYPE_`.
    std::uint8_t cbDeductArea{}; ///< A `DEDUCT_AREA_`.
    std::int64_t lSignupFee{};
    // Bits can be combined, so test them with a mask. Comparing for equality fails as soon as two
    // are set: 1 and 2 together read 3.
    std::uint8_t cbSignupMode{};    ///< `SIGNUP_MODE_` bits.
    std::uint8_t cbJoinCondition{}; ///< `MATCH_JOINCD_` bits.
    std::uint8_t cbMemberOrder{};
    std::int32_t lExperience{}; ///< Signed here, unsigned in `CMD_GR_Match_Rule`.
    std::uint8_t cbRankingMode{};
    std::uint16_t wCountInnings{};
    std::uint8_t cbFilterGradesMode{};
    std::uint16_t wRewardCount{};
    // Three rewards at most fit here, while `wRewardCount` is a free 16-bit number. A count of 5
    // still leaves three entries to read.
    std::array<tagMatchRewardInfo, 3> MatchRewardInfo{};

    // `szMatchName` passes a length as well, because a `std::string` has no fixed size of its own
    // from which the width of the field could be taken.
    static constexpr auto fields = descriptors(
        field("wServerID", &tagGameMatch::wServerID), field("dwMatchID", &tagGameMatch::dwMatchID),
        field("cbMatchType", &tagGameMatch::cbMatchType),
        field("szMatchName", &tagGameMatch::szMatchName, LEN_MATCH_TITLE), field("cbFeeType", &tagGameMatch::cbFeeType),
        field("cbDeductArea", &tagGameMatch::cbDeductArea), field("lSignupFee", &tagGameMatch::lSignupFee),
        field("cbSignupMode", &tagGameMatch::cbSignupMode), field("cbJoinCondition", &tagGameMatch::cbJoinCondition),
        field("cbMemberOrder", &tagGameMatch::cbMemberOrder), field("lExperience", &tagGameMatch::lExperience),
        field("cbRankingMode", &tagGameMatch::cbRankingMode), field("wCountInnings", &tagGameMatch::wCountInnings),
        field("cbFilterGradesMode", &tagGameMatch::cbFilterGradesMode),
        field("wRewardCount", &tagGameMatch::wRewardCount), field("MatchRewardInfo", &tagGameMatch::MatchRewardInfo));
};

} // namespace Struct_Match
} // namespace zandrel
