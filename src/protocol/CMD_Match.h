/*
 * Describes the messages of a match as records, with the numbers that announce them and the values
 * their fields take. A main command and a sub command choose the record, and its constexpr
 * `fields` table then pairs each member with its name and, for text, a length, in the order of
 * declaration. The records hold plain data and have no methods, so checks such as bounding a count
 * are left to the code that uses them. CMD_Match is an inline namespace and its names can be
 * written bare in zandrel, while those of Define_Match need their qualifier.
 */
#pragma once

#include "protocol/CMD_GameServer.h"
#include "protocol/Struct_Match.h"

namespace zandrel {

/// Matches, which run on room servers under `MDM_GR_MATCH` with the servers' own sub commands.
inline namespace CMD_Match {

// These numbers mean something only together with their main command: 1 is also
// SUB_CM_SYSTEM_MESSAGE below, and 1 to 14 are block types of the login server. Test the main
// command first.
inline constexpr std::uint16_t SUB_GR_MATCH_INFO = 1;
inline constexpr std::uint16_t SUB_GR_MATCH_RULE = 2;
inline constexpr std::uint16_t SUB_GR_MATCH_FEE = 3;
inline constexpr std::uint16_t SUB_GR_MATCH_NUM = 4;
inline constexpr std::uint16_t SUB_GR_LEAVE_MATCH = 5;
inline constexpr std::uint16_t SUB_GR_MATCH_SAFECARD = 6;
inline constexpr std::uint16_t SUB_GR_MATCH_BUY_SAFECARD = 7;
inline constexpr std::uint16_t SUB_GR_MATCH_WAIT_TIP = 8;
inline constexpr std::uint16_t SUB_GR_MATCH_RESULT = 9;
inline constexpr std::uint16_t SUB_GR_MATCH_STATUS = 10;
inline constexpr std::uint16_t SUB_GR_MATCH_USTATUS = 11;
inline constexpr std::uint16_t SUB_GR_MATCH_DESC = 12;
inline constexpr std::uint16_t SUB_GR_MATCH_GOLDUPDATE = 13;
inline constexpr std::uint16_t SUB_GR_MATCH_ELIMINATE = 14;
inline constexpr std::uint16_t SUB_GR_MATCH_REVIVE = 15;
inline constexpr std::uint16_t SUB_GR_MATCH_USER_REVIVE = 16;
inline constexpr std::uint16_t SUB_GR_MATCH_PROMOTION = 17;

/// The title and description pairs of a match description.
inline constexpr std::size_t MAX_MATCH_DESC = 4;
// The length given for the notice in the revive and insurance records. The fee's notice doesn't
// use it and takes the rest of its body.
inline constexpr std::size_t LEN_MATCH_NOTIFY = 128;

// System messages of a match room.
inline constexpr std::uint16_t MDM_CM_SYSTEM = 1000;
// 1 and 2 repeat SUB_GR_MATCH_INFO and SUB_GR_MATCH_RULE. MDM_CM_SYSTEM is what tells them apart,
// so a switch on the sub command alone would take a system message for match info.
inline constexpr std::uint16_t SUB_CM_SYSTEM_MESSAGE = 1;
inline constexpr std::uint16_t SUB_CM_ACTION_MESSAGE = 2;

// The terms of a match. Several fields are codes from Define_Match, and the members start at zero,
// which is itself a valid code for some of them: an unfilled rule reads as MATCH_TYPE_LOCKTIME
// with a fee in FEE_TYPE_GOLD.
struct CMD_GR_Match_Rule {
    std::uint32_t dwMatchID{};
    std::uint8_t cbMatchType{};
    std::string szMatchName;
    std::uint8_t cbFeeType{};
    std::uint8_t cbDeductArea{};
    std::int64_t lSignupFee{};
    std::uint8_t cbSignupMode{};
    // A set of MATCH_JOINCD_ bits, to be tested with & and not ==. 0x03 has both the member order
    // and the experience bit set, and equals neither constant.
    std::uint8_t cbJoinCondition{};
    std::uint8_t cbMemberOrder{};
    // Unsigned and 32 bits wide, unlike the other members here with an l prefix, which are signed
    // 64-bit. Take the width from the type and not from the name.
    std::uint32_t lExperience{};
    std::uint8_t cbRankingMode{};
    std::uint16_t wCountInnings{};
    std::uint8_t cbFilterGradesMode{};
    // A 16-bit count beside an array of exactly 3 entries. A loop over the rewards must stop at
    // the smaller of the two: with a count of 5 it may still read only entries 0 to 2.
    std::uint16_t wRewardCount{};
    std::array<tagMatchRewardInfo, 3> MatchRewardInfo{};

    // Has to come after the members, because a static member's initialiser can name only what the
    // class has declared so far. Text needs a length as third argument, as std::string carries no
    // fixed size in its type. A new member needs an entry here too, at its place in the order.
    static constexpr auto fields = descriptors(
        field("dwMatchID", &CMD_GR_Match_Rule::dwMatchID), field("cbMatchType", &CMD_GR_Match_Rule::cbMatchType),
        field("szMatchName", &CMD_GR_Match_Rule::szMatchName, LEN_MATCH_TITLE),
        field("cbFeeType", &CMD_GR_Match_Rule::cbFeeType), field("cbDeductArea", &CMD_GR_Match_Rule::cbDeductArea),
        field("lSignupFee", &CMD_GR_Match_Rule::lSignupFee), field("cbSignupMode", &CMD_GR_Match_Rule::cbSignupMode),
        field("cbJoinCondition", &CMD_GR_Match_Rule::cbJoinCondition),
        field("cbMemberOrder", &CMD_GR_Match_Rule::cbMemberOrder),
        field("lExperience", &CMD_GR_Match_Rule::lExperience),
        field("cbRankingMode", &CMD_GR_Match_Rule::cbRankingMode),
        field("wCountInnings", &CMD_GR_Match_Rule::wCountInnings),
        field("cbFilterGradesMode", &CMD_GR_Match_Rule::cbFilterGradesMode),
        field("wRewardCount", &CMD_GR_Match_Rule::wRewardCount),
        field("MatchRewardInfo", &CMD_GR_Match_Rule::MatchRewardInfo));
};

/// An offer to come back into the match.
struct CMD_GR_Match_Revive {
    std::uint32_t dwMatchID{};
    std::int64_t lMatchNO{}; ///< The session of the match.
    std::int64_t lReviveFee{};
    std::uint8_t cbReviveTimes{};   ///< Allowed.
    // With 3 allowed and 1 used, 2 are left. Both bytes widen to int before a subtraction, so a
    // used count above the allowed one gives a negative number and doesn't wrap.
    std::uint8_t cbReviveTimesed{}; ///< Used.
    std::string szNotifyContent;

    static constexpr auto fields = descriptors(
        field("dwMatchID", &CMD_GR_Match_Revive::dwMatchID), field("lMatchNO", &CMD_GR_Match_Revive::lMatchNO),
        field("lReviveFee", &CMD_GR_Match_Revive::lReviveFee),
        field("cbReviveTimes", &CMD_GR_Match_Revive::cbReviveTimes),
        field("cbReviveTimesed", &CMD_GR_Match_Revive::cbReviveTimesed),
        field("szNotifyContent", &CMD_GR_Match_Revive::szNotifyContent, LEN_MATCH_NOTIFY));
};

/// A reminder of the insurance.
struct CMD_GR_Match_SafeCard {
    std::uint32_t dwMatchID{};
    std::int64_t lMatchNO{};
    std::int64_t lSafeCardFee{};
    // Has a fixed length of LEN_MATCH_NOTIFY even as the last field, unlike the texts that end the
    // fee and wait records.
    std::string szNotifyContent;

    static constexpr auto fields = descriptors(
        field("dwMatchID", &CMD_GR_Match_SafeCard::dwMatchID), field("lMatchNO", &CMD_GR_Match_SafeCard::lMatchNO),
        field("lSafeCardFee", &CMD_GR_Match_SafeCard::lSafeCardFee),
        field("szNotifyContent", &CMD_GR_Match_SafeCard::szNotifyContent, LEN_MATCH_NOTIFY));
};

// One flag and no match id or session, so whoever reads it must know from elsewhere which match is
// meant.
struct CMD_GR_Match_BuySafeCard {
    bool bBuySafeCard{};

    static constexpr auto fields = descriptors(field("bBuySafeCard", &CMD_GR_Match_BuySafeCard::bBuySafeCard));
};

/// The sign-up fee.
struct CMD_GR_Match_Fee {
    std::uint32_t dwMatchID{};
    std::int64_t lMatchNO{};
    // These four fields also occur in CMD_GR_Match_Rule, but in another order: there the sign-up
    // mode comes after the fee. The two records can't share one block of fields.
    std::uint8_t cbSignupMode{};
    std::uint8_t cbFeeType{};
    std::uint8_t cbDeductArea{};
    std::int64_t lSignupFee{};
    std::string szNotifyContent;

    // The notice takes what is left of the body, so it must stay last. A field put after it would
    // find nothing left to read.
    static constexpr auto fields = descriptors(
        field("dwMatchID", &CMD_GR_Match_Fee::dwMatchID), field("lMatchNO", &CMD_GR_Match_Fee::lMatchNO),
        field("cbSignupMode", &CMD_GR_Match_Fee::cbSignupMode), field("cbFeeType", &CMD_GR_Match_Fee::cbFeeType),
        field("cbDeductArea", &CMD_GR_Match_Fee::cbDeductArea), field("lSignupFee", &CMD_GR_Match_Fee::lSignupFee),
        field("szNotifyContent", &CMD_GR_Match_Fee::szNotifyContent, restOfBody));
};

/// The players waiting for a match to start.
struct CMD_GR_Match_Num {
    std::uint32_t dwWaitting{};
    // Both counts are unsigned. Compare them before subtracting: 10 needed less 12 waiting gives
    // 4294967294, not -2.
    std::uint32_t dwTotal{}; ///< Players needed.
    std::uint32_t dwSeconds{};

    static constexpr auto fields =
        descriptors(field("dwWaitting", &CMD_GR_Match_Num::dwWaitting), field("dwTotal", &CMD_GR_Match_Num::dwTotal),
                    field("dwSeconds", &CMD_GR_Match_Num::dwSeconds));
};

/// Where the match stands.
struct CMD_GR_Match_Info {
    // Every field is one byte, so no count or rank here can pass 255. The wait record below uses
    // 16 bits for its ranks and counts, and copying from there to here can cut a value: 300 would
    // become 44.
    std::uint8_t cbTotalRounds{};
    std::uint8_t cbCurRounds{};
    std::uint8_t cbTotalPlayCount{}; ///< Hands in this round.
    // Convert to int before writing such a byte to a standard stream, which would print it as a
    // character and not as a number.
    std::uint8_t cbCurPlayCount{};
    std::uint8_t cbCurMatchRank{};
    std::uint8_t cbStartUserCount{};
    std::uint8_t cbPromotion{};

    static constexpr auto fields = descriptors(field("cbTotalRounds", &CMD_GR_Match_Info::cbTotalRounds),
                                               field("cbCurRounds", &CMD_GR_Match_Info::cbCurRounds),
                                               field("cbTotalPlayCount", &CMD_GR_Match_Info::cbTotalPlayCount),
                                               field("cbCurPlayCount", &CMD_GR_Match_Info::cbCurPlayCount),
                                               field("cbCurMatchRank", &CMD_GR_Match_Info::cbCurMatchRank),
                                               field("cbStartUserCount", &CMD_GR_Match_Info::cbStartUserCount),
                                               field("cbPromotion", &CMD_GR_Match_Info::cbPromotion));
};

/// What the player waits for between hands.
struct CMD_GR_Match_Wait_Tip {
    std::int64_t lScore{};
    std::uint16_t wRank{};
    std::uint16_t wCurTableRank{};
    std::uint16_t wUserCount{};
    std::uint16_t wCurGameCount{};
    std::uint16_t wGameCount{};
    std::uint16_t wPlayingTable{};
    // The length of this text differs between records: LEN_MATCH_TITLE in the rule, 64 in the
    // result and the rest of the body here. That last choice works only because nothing follows
    // it.
    std::string szMatchName;

    static constexpr auto fields =
        descriptors(field("lScore", &CMD_GR_Match_Wait_Tip::lScore), field("wRank", &CMD_GR_Match_Wait_Tip::wRank),
                    field("wCurTableRank", &CMD_GR_Match_Wait_Tip::wCurTableRank),
                    field("wUserCount", &CMD_GR_Match_Wait_Tip::wUserCount),
                    field("wCurGameCount", &CMD_GR_Match_Wait_Tip::wCurGameCount),
                    field("wGameCount", &CMD_GR_Match_Wait_Tip::wGameCount),
                    field("wPlayingTable", &CMD_GR_Match_Wait_Tip::wPlayingTable),
                    field("szMatchName", &CMD_GR_Match_Wait_Tip::szMatchName, restOfBody));
};

// The outcome for one player. Neither text can take the rest of the body, since the rank follows
// the first and the end time the second, so both have set lengths.
struct CMD_GR_MatchResult {
    std::int64_t lGold{};
    std::int64_t lIngot{};
    std::uint32_t dwTicket{};
    std::string szNickName;
    std::uint16_t wMatchRank{};
    std::string szMatchName;
    SYSTEMTIME MatchEndTime;

    static constexpr auto fields =
        descriptors(field("lGold", &CMD_GR_MatchResult::lGold), field("lIngot", &CMD_GR_MatchResult::lIngot),
                    field("dwTicket", &CMD_GR_MatchResult::dwTicket),
                    field("szNickName", &CMD_GR_MatchResult::szNickName, yl::LEN_ACCOUNTS),
                    field("wMatchRank", &CMD_GR_MatchResult::wMatchRank),
                    field("szMatchName", &CMD_GR_MatchResult::szMatchName, 64),
                    field("MatchEndTime", &CMD_GR_MatchResult::MatchEndTime));
};

// Title and description are paired by index: szTitle[2] goes with szDescribe[2]. The field table
// lists the whole array of titles before the array of descriptions, so the pairs are not
// interleaved. There is one colour for the titles and one for the descriptions, not one for each
// pair.
struct CMD_GR_MatchDesc {
    std::array<std::string, MAX_MATCH_DESC> szTitle;
    std::array<std::string, MAX_MATCH_DESC> szDescribe;
    std::uint32_t crTitleColor{};
    std::uint32_t crDescribeColor{};

    static constexpr auto fields = descriptors(field("szTitle", &CMD_GR_MatchDesc::szTitle, 16),
                                               field("szDescribe", &CMD_GR_MatchDesc::szDescribe, 64),
                                               field("crTitleColor", &CMD_GR_MatchDesc::crTitleColor),
                                               field("crDescribeColor", &CMD_GR_MatchDesc::crDescribeColor));
};

struct CMD_GR_MatchGoldUpdate {
    std::int64_t lCurrGold{};

    static constexpr auto fields = descriptors(field("lCurrGold", &CMD_GR_MatchGoldUpdate::lCurrGold));
};

// Has the same shape as CMD_GR_Match_BuySafeCard, a single flag, so the bodies can't be told
// apart. Only the sub command says which one was meant.
struct CMD_GR_Match_UserRevive {
    bool bUseSafeCard{};

    static constexpr auto fields = descriptors(field("bUseSafeCard", &CMD_GR_Match_UserRevive::bUseSafeCard));
};

/// A system message of a match room. Its text is `wLength` units, or what of them the body holds.
struct CMD_CM_SystemMessage {
    std::uint16_t wType{}; ///< `SMT_` flags.
    // `fields` treats this as a plain number and doesn't tie it to the text, so set both when
    // filling the record. On reading, the smaller bound counts: a length of 40 with 25 units in
    // the body gives 25, and a length of 10 gives 10.
    std::uint16_t wLength{};
    std::string szString;

    static constexpr auto fields =
        descriptors(field("wType", &CMD_CM_SystemMessage::wType), field("wLength", &CMD_CM_SystemMessage::wLength),
                    field("szString", &CMD_CM_SystemMessage::szString, restOfBody));
};

} // namespace CMD_Match

/// The states, modes, sizes and screen tags of matches.
namespace Define_Match {

// A system message's `wType`, beside the flags in Limits.h.
inline constexpr std::uint16_t SMT_MATCHRESULT = 0x1000;        ///< A player not ranked among the first three.
// Two bits, 0x0010 and 0x0001, so a test for "not zero" after & isn't enough: a wType of 0x0001
// would pass it. Check that (wType & 0x0011) == 0x0011. SMT_MATCHRESULT is a single bit and has no
// such trap.
inline constexpr std::uint16_t SYSMESSAGE_WAIT_RESULT = 0x0011; ///< A timed match waits for its result.

/// A player's state in a match.
enum : std::uint8_t { MUS_NULL = 0x00, MUS_OUT = 0x01, MUS_SIGNUPED = 0x02, MUS_PLAYING = 0x03 };
/// A match's state.
enum : std::uint8_t { MS_FREE = 0x00, MS_WAITPLAY = 0x01, MS_MATCHING = 0x02, MS_WAITEND = 0x04, MS_MATCHEND = 0x08 };
/// Where the fee is paid.
enum : std::uint8_t { DEDUCT_AREA_SERVER = 0, DEDUCT_AREA_WEBSITE = 1 };
// Single values to be compared with ==, not bits. The enums here have no names and their values
// convert to integers, so the compiler accepts a fee type checked against a constant from another
// group.
enum : std::uint8_t { FEE_TYPE_GOLD = 0, FEE_TYPE_MEDAL = 1 };
/// Bits of a join condition.
enum : std::uint8_t { MATCH_JOINCD_MEMBER_ORDER = 0x01, MATCH_JOINCD_EXPERIENCE = 0x02 };
enum : std::uint8_t { FILTER_TYPE_SINGLE_TURN = 0, FILTER_TYPE_TOTAL_RANKING = 1 };
/// Bits of a sign-up mode.
enum : std::uint8_t { SIGNUP_MODE_SIGNUP_FEE = 0x01, SIGNUP_MODE_MATCH_USER = 0x02 };
enum : std::uint8_t { RANKING_MODE_TOTAL_GRADES = 0, RANKING_MODE_SPECIAL_GRADES = 1 };
// Three exclusive values for cbFilterGradesMode. 2 is a mode of its own and doesn't mean that a
// bit is set beside BEST or AVERAGE.
enum : std::uint8_t { FILTER_GRADES_MODE_BEST = 0, FILTER_GRADES_MODE_AVERAGE = 1, FILTER_GRADES_MODE_AVERAGEEX = 2 };
/// How a match starts.
enum : std::uint8_t { MATCH_MODE_NORMAL = 0x00, MATCH_MODE_ROUND = 0x01 };
// Tells which of the two kinds of extra data below belongs to a match: LEN_MATCH_LOCKTIME for 0,
// LEN_MATCH_IMMEDIATE for 1.
enum : std::uint8_t { MATCH_TYPE_LOCKTIME = 0x00, MATCH_TYPE_IMMEDIATE = 0x01 };

/// The extra data of a timed match, and of an immediate one.
inline constexpr std::size_t LEN_MATCH_LOCKTIME = wireSize<tagLockTimeMatch>;
// Taken from the record at compile time, so it follows a change of its fields. sizeof would not do
// in its place, as it counts padding and, for text, the string object instead of the characters.
inline constexpr std::size_t LEN_MATCH_IMMEDIATE = wireSize<tagImmediateMatch>;

/// Tags of the match screens.
enum tabLayTag : int {
    // The numbers are written out, so a new tag doesn't shift the others. 3004 to 3009 have no
    // name here, and code that runs from the first tag to MATCH_LAYEREND passes through them.
    MATCH_TYPELIST = 3000,
    MATCH_ROOMLIST = 3001,
    MATCH_INFOLAYER = 3002,
    LAYER_FRIENDLIST = 3003,
    MATCH_LAYEREND = 3010,
};

} // namespace Define_Match
} // namespace zandrel
