/*
 * Calls the rule functions behind the club screens with literal input and compares what comes
 * back, so neither a server nor a drawn screen takes part. Functions that can refuse return a
 * variant holding either the result or a refusal with its text, and the tests unpack it with
 * std::get or std::get_if. Tests in the ClubForms fixture run with the application's runtime,
 * because their rules read state kept there; the others are plain TESTs on values. The expected
 * texts are the ones players read, so a change of wording in a rule has to be repeated here.
 */
#include "account/UserParts.h"
#include "account/UserState.h"
#include "features/club/ClubBattles.h"
#include "features/club/ClubCreateLayer.h"
#include "features/club/ClubHelpLayer.h"
#include "features/club/ClubInfoLayer.h"
#include "features/club/ClubJionLayer.h"
#include "features/club/ClubMemberLayer.h"
#include "features/club/ClubPlayConfig.h"
#include "features/club/ClubRecordLayer.h"
#include "features/club/ClubRoomLayer.h"
#include "features/club/ClubTableInfoLayer.h"

#include "foundation/Money.h"
#include "tests/support/RuntimeTest.h"

#include <gmock/gmock.h>
#include <limits>

namespace zandrel::club {
namespace {

using testing::ElementsAre;

/// The rules read the user record and the word list, which live with the application.
using ClubForms = RuntimeTest;

// The limit follows the UTF-8 length, in which each of these Chinese characters takes 3 bytes. Six
// of them make 18 bytes and pass, seven make 21 and fail; five plus "abc" is 15 + 3 = 18 and
// passes, while a fourth letter makes 19 and fails. Counting characters instead would let the last
// case through, as it has nine.
TEST_F(ClubForms, NamesAreCheckedInBytesAndThePlaceholderCountsAsEmpty) {
    struct Case {
        std::string name;
        std::optional<std::string> refusal;
    };
    const std::vector<Case> cases{
        {"", "亲友圈名字不能为空"},
        {"请输入亲友圈名字", "亲友圈名字不能为空"},
        {"六个汉字名字", std::nullopt},
        {"七个汉字的名字", "最多输入6个汉字或12个字符"},
        {"abcdefghijkl", std::nullopt},
        {"五个汉字名abc", std::nullopt},
        {"五个汉字名abcd", "最多输入6个汉字或12个字符"},
    };
    for (const Case& test : cases) {
        const auto checked = checkCreateForm(test.name, "", true);
        // get_if gives null when the variant holds a request, so an accepted name becomes nullopt
        // and one comparison covers both outcomes.
        const auto* refused = std::get_if<CreateRefused>(&checked);
        EXPECT_EQ(refused ? std::optional(refused->text) : std::nullopt, test.refusal) << test.name;
    }
}

TEST_F(ClubForms, TheRequestCarriesThePayTypeAndAnUntouchedIntroductionAsEmpty) {
    // std::get throws if the form was refused, which fails the test before any field is compared.
    // The flag false makes the players pay and true the owner.
    const auto players = std::get<ClubCreateRequest>(checkCreateForm("abc", "", false));
    EXPECT_EQ(players.cbPayType, GROUP_PAY_PLAYERS);
    EXPECT_EQ(players.szGroupIntroduce, "");
    // The placeholder is what the field holds while nobody has typed in it, so it has to leave as
    // an empty introduction and not as text.
    const auto owner = std::get<ClubCreateRequest>(checkCreateForm("abc", introductionPlaceholder, true));
    EXPECT_EQ(owner.cbPayType, GROUP_PAY_OWNER);
    EXPECT_EQ(owner.szGroupIntroduce, "");
    EXPECT_EQ(owner.szGroupName, "abc");
}

// The check looks at the number before the digit is added. 100000 is not above 100000, so the 9 is
// still taken and gives 1000009, after which the 4 is dropped. 123456 is already above the bound,
// so the 7 is dropped there. The length reached is therefore seven digits or six, depending on the
// number.
TEST(ClubJoinKeypad, ANumberAbove100000TakesNoFurtherDigit) {
    TypedClubId seven;
    for (const int digit : {1, 0, 0, 0, 0, 0, 9, 4}) {
        seven.push(digit);
    }
    EXPECT_EQ(seven.value(), 1000009U);

    TypedClubId six;
    for (int digit = 1; digit <= 7; ++digit) {
        six.push(digit);
    }
    EXPECT_EQ(six.value(), 123456U);
    six.removeLast();
    EXPECT_EQ(six.value(), 12345U);

    TypedClubId zero;
    zero.push(0);
    EXPECT_EQ(zero.value(), 0U);
}

// Two keys decide the order. Clubs 1 (agreed) and 2 (status NONE, still pending) go ahead of 3
// (refused) and 4 (no application). Inside each group the smaller club leads: 3 members before 40,
// then 1 before 2. A refused application counts as none, which the last check asks of
// isClubHaveApply directly.
TEST(ClubJoinList, ClubsWithAPendingOrAgreedApplicationComeFirstThenByMembers) {
    const auto club = [](std::uint32_t id, std::uint16_t members) {
        return tagIMGroupProperty{.dwGroupID = id, .wMemberCount = members};
    };
    std::vector<tagIMGroupProperty> clubs{club(1, 3), club(2, 40), club(3, 1), club(4, 2)};
    const std::vector<tagIMApplyMessage> applications{
        {.cbMessageStatus = APPLY_STATUS_NONE, .dwGroupID = 2},
        {.cbMessageStatus = APPLY_STATUS_REFUSE, .dwGroupID = 3},
        {.cbMessageStatus = APPLY_STATUS_AGREE, .dwGroupID = 1},
    };
    sortForJoining(clubs, applications);
    std::vector<std::uint32_t> order;
    for (const auto& sorted : clubs) {
        order.push_back(sorted.dwGroupID);
    }
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(isClubHaveApply(applications, 3));
}

TEST(ClubTableRules, TheRuleAreaShowsWhatFitsAndOffersDetailsForTheRest) {
    // Stands in for measuring a label: texts longer than 6 bytes are 200 wide, the rest 60. "a
    // long rule" is thus the one wide text in the lists below.
    const auto width = [](const std::string& text) { return text.size() > 6 ? 200.0F : 60.0F; };
    const RuleArea plain = layRules(std::nullopt, width);
    EXPECT_THAT(plain.shown, ElementsAre(plainRule));
    // An absent list and an empty one differ here: nullopt shows the plain rule, while an empty
    // list shows nothing.
    EXPECT_TRUE(layRules(std::vector<std::string>{}, width).shown.empty());

    const RuleArea four = layRules(std::vector<std::string>{"a", "b", "c", "d"}, width);
    EXPECT_EQ(four.shown.size(), 4U);
    EXPECT_FALSE(four.oneColumn);
    EXPECT_FALSE(four.showsDetails);

    const RuleArea five = layRules(std::vector<std::string>{"a", "b", "c", "d", "e"}, width);
    EXPECT_EQ(five.shown.size(), 4U);
    EXPECT_TRUE(five.showsDetails);

    // One wide rule switches the whole area to a single column, which has room for three rules
    // instead of four. "d" is left out, and that is why details are offered although four short
    // rules would have fitted.
    const RuleArea wide = layRules(std::vector<std::string>{"a", "a long rule", "c", "d"}, width);
    EXPECT_TRUE(wide.oneColumn);
    EXPECT_THAT(wide.shown, ElementsAre("a", "a long rule", "c"));
    EXPECT_TRUE(wide.showsDetails);
}

TEST_F(ClubForms, TheSwitcherListsJoinedClubsFirstTheLatestFirstThenTheOwnInTheirOrder) {
    // switcherOrder tells own clubs from joined ones by the logged-in user's id, so the test
    // becomes user 5 and keeps the former id to put back. Clubs 1 and 3 are then its own and stay
    // in order, while the joined 2 and 4 are reversed, giving 4, 2, 1, 3.
    const std::uint32_t me = std::exchange(loginState().tabAccountInfo.dwUserID, 5);
    const auto club = [](std::uint32_t id, std::uint32_t owner) {
        return tagIMGroupProperty{.dwGroupID = id, .dwCreaterID = owner};
    };
    std::vector<std::uint32_t> order;
    for (const auto& listed : switcherOrder({club(1, 5), club(2, 6), club(3, 5), club(4, 7)})) {
        order.push_back(listed.dwGroupID);
    }
    loginState().tabAccountInfo.dwUserID = me;
    EXPECT_THAT(order, ElementsAre(4, 2, 1, 3));
}

// User 8 is passed as the owner and moves to the front; 7 and 9 keep their stored order. The
// search compares numbers and not text: "00123" reads as 123 and finds user 8, but not user 7,
// whose 1234 merely begins with it. Empty input and input with a letter give no id at all.
TEST(ClubMembers, TheOwnerComesFirstAndASearchMatchesTheWholeGameId) {
    const auto member = [](std::uint32_t userId, std::uint32_t gameId) {
        tagIMGroupMemberUser record;
        record.UserInfo.dwUserID = userId;
        record.UserInfo.dwGameID = gameId;
        return record;
    };
    const std::vector<tagIMGroupMemberUser> store{member(7, 1234), member(8, 123), member(9, 55)};
    std::vector<std::uint32_t> ids;
    for (const auto& listed : listedMembers(store, 8, std::nullopt)) {
        ids.push_back(listed.UserInfo.dwUserID);
    }
    EXPECT_THAT(ids, ElementsAre(8, 7, 9));
    EXPECT_EQ(listedMembers(store, 8, parseGameId("00123")).size(), 1U);
    EXPECT_EQ(listedMembers(store, 8, parseGameId("123")).front().UserInfo.dwUserID, 8U);
    EXPECT_FALSE(parseGameId("").has_value());
    EXPECT_FALSE(parseGameId("12a").has_value());
}

// The member has played 3 battles, 2 of them settled. Stepping up from 3 and stepping down from 0
// are refused, and so is typing 9. Typing 1, less than the 2 settled, is accepted with a warning,
// so callers have to look at refused and warning separately. Text that is no number counts as 0.
TEST(ClubSettle, CountsStayWithinTheBattlesPlayedWhetherSteppedOrTyped) {
    const tagClubSettleBattleInfo member{.dwUserID = 1, .dwBattleCount = 3, .dwSettleCount = 2};
    EXPECT_EQ(std::get<SettleRefused>(settlePlus(3, member)).text, "不能大于约战总数！");
    EXPECT_EQ(std::get<std::uint32_t>(settlePlus(2, member)), 3U);
    EXPECT_EQ(std::get<SettleRefused>(settleMinus(0)).text, "统计数字不能为0");

    const TypedSettle above = typedSettle("9", member);
    EXPECT_TRUE(above.refused);
    EXPECT_EQ(above.warning, "不能大于约战总数！");
    const TypedSettle below = typedSettle("1", member);
    EXPECT_FALSE(below.refused);
    EXPECT_EQ(below.count, 1U);
    EXPECT_EQ(below.warning, "非法统计");
    EXPECT_EQ(typedSettle("", member).count, 0U);
    EXPECT_EQ(typedSettle("abc", member).count, 0U);
}

TEST(ClubTexts, SharesCostsTimesAndPayModes) {
    // Ids are padded with zeros to six digits, and a longer id is written whole, never cut.
    EXPECT_EQ(clubShareTitle(42), "【亲友圈ID: 000042】");
    EXPECT_EQ(clubShareTitle(1234567), "【亲友圈ID: 1234567】");
    EXPECT_EQ(creationCostLine(0, 0), "免费创建亲友圈");
    EXPECT_EQ(creationCostLine(1, 100), "消耗金币100");
    EXPECT_EQ(creationCostLine(4, 5), "创建需要携带5的钻石");
    // A cost type without a wording gives an empty line instead of a wrong currency.
    EXPECT_EQ(creationCostLine(7, 5), "");
    // Month, day, hour and minute are written without leading zeros, unlike getTimeDes in the
    // battle records below, which gives "03.07 09:05".
    EXPECT_EQ(shortTime(SYSTEMTIME{.wMonth = 5, .wDay = 7, .wHour = 9, .wMinute = 5}), "5.7 9:5");
    EXPECT_EQ(togglePayMode(GROUP_PAY_OWNER), GROUP_PAY_PLAYERS);
    EXPECT_EQ(togglePayMode(GROUP_PAY_PLAYERS), GROUP_PAY_OWNER);
    // A value that is neither of the two pay modes comes back unchanged, so toggling cannot turn
    // it into a valid one.
    EXPECT_EQ(togglePayMode(3), 3);
}

TEST(ClubTables, TheDetailsNameWhoPaysAndTheRulesAndTheInvitationNamesClubAndRoom) {
    // The play mode is looked at before the pay mode: with cbPlayMode 1 the table is free,
    // although the same cbPayMode 2 reads as shared payment two lines on.
    EXPECT_EQ(tablePayText({.cbPayMode = 2, .cbPlayMode = 1}), "免费");
    EXPECT_EQ(tablePayText({.cbPayMode = 0}), "房主支付");
    EXPECT_EQ(tablePayText({.cbPayMode = 2}), "AA支付");
    EXPECT_EQ(tableRuleText(std::nullopt), "基本玩法");
    // For this text an empty list means the basic rules, the same as nullopt. layRules, in
    // contrast, shows nothing for an empty list.
    EXPECT_EQ(tableRuleText(std::vector<std::string>{}), "基本玩法");
    EXPECT_EQ(tableRuleText(std::vector<std::string>{"a", "b", "c"}), "a,b,c");
    EXPECT_EQ(tableShareTitle(42, 7), "【亲友圈ID: 000042】: 房间ID: 000007");
    EXPECT_EQ(tableShareTitle(1234567, 100000), "【亲友圈ID: 1234567】: 房间ID: 100000");
}

TEST(ClubBattleRecords, RepliesBecomeRecordsAndTheFirstHighestPositiveTotalWins) {
    // A missing reply and one that is no object give nullopt, a failure. An object without data is
    // a valid answer with no battles, so it gives an empty list. Callers can tell the two apart.
    EXPECT_FALSE(parseBattleRecords(std::nullopt).has_value());
    EXPECT_FALSE(parseBattleRecords(Json("timeout")).has_value());
    EXPECT_TRUE(parseBattleRecords(Json::object({{"code", 0}}))->empty());

    // The second round lists player 12 before 11 and adds player 14, so scores must be matched by
    // GameID and not by position. Room 8 has no rounds at all and must still become a record.
    const auto reply = Json::parse(R"({"data": {"bList": [{"RoomID": 7, "PlayMode": 0, "GameID": 11,
        "StartTime": "2019-03-07 09:05:41", "GamesNum": [
            {"GamesNum": 1, "BattleUser": [{"GameID": 11, "Score": 200}, {"GameID": 12, "Score": 100},
                                            {"GameID": 13, "Score": -300}]},
            {"GamesNum": 2, "BattleUser": [{"GameID": 12, "Score": 200}, {"GameID": 11, "Score": 100},
                                            {"GameID": 13, "Score": -300}, {"GameID": 14, "Score": 50}]}]},
        {"RoomID": 8, "PlayMode": 3}]}})");
    const auto records = parseBattleRecords(reply);
    ASSERT_EQ(records->size(), 2U);
    EXPECT_TRUE(records->at(1).DetailsList.empty());
    EXPECT_EQ(battleModeText(records->at(1).PlayMode), "金币约战");
    EXPECT_EQ(getTimeDes(records->front().playTime), "03.07 09:05");

    // Columns are taken from the first round: 11 gets 200 + 100 = 300, 12 gets 100 + 200 = 300 and
    // 13 gets -600. With 11 and 12 level, the earlier column wins. A total of 0 or less never
    // wins, so a battle may have no winner.
    const auto columns = battleColumns(records->front());
    ASSERT_EQ(columns.size(), 3U) << "players missing from the first round have no column";
    EXPECT_EQ(columns[0].total, 300);
    EXPECT_EQ(columns[1].total, 300);
    EXPECT_EQ(columns[2].total, -600);
    EXPECT_EQ(winnerColumn(columns), 0U);
    EXPECT_EQ(winnerColumn({{.total = 0}, {.total = -100}, {.total = 100}}), 2U);
    EXPECT_FALSE(winnerColumn({{.total = 0}, {.total = -5}}).has_value());
    EXPECT_EQ(signedScore(0), ExternalFun::formatScoreText(0));
    EXPECT_EQ(signedScore(300).front(), '+');
}

// The first round already holds the largest and smallest 64-bit values, so the 5 and -5 of the
// second would overflow, which is undefined for signed integers. The sums stop at the limits
// instead, and the winner is still the right one.
TEST(ClubBattleRecords, TotalsOfAServersScoresStopAtTheEndsOfTheRange) {
    const auto reply = Json::parse(R"({"data": {"bList": [{"GamesNum": [
        {"BattleUser": [{"GameID": 1, "Score": 9223372036854775807}, {"GameID": 2, "Score": -9223372036854775808}]},
        {"BattleUser": [{"GameID": 1, "Score": 5}, {"GameID": 2, "Score": -5}]}]}]}})");
    const auto records = parseBattleRecords(reply);
    ASSERT_EQ(records->size(), 1U);
    const auto columns = battleColumns(records->front());
    ASSERT_EQ(columns.size(), 2U);
    EXPECT_EQ(columns[0].total, std::numeric_limits<Money>::max());
    EXPECT_EQ(columns[1].total, std::numeric_limits<Money>::min());
    EXPECT_EQ(winnerColumn(columns), 0U);
}

TEST(ClubPlayConfigs, ScoresFollowTheLimitsOfTheGoldRooms) {
    const CellLimits limits{.minCell = 10, .maxCell = 100, .minEnterTimes = 5};
    PlayConfigForm form;
    // 500 is cut to the maximum cell of 100, and the entry score follows as 100 * 5 = 500, with
    // the leave score set to the same. An entry score of 499 is then below that minimum, so it is
    // refused and the form keeps its value.
    setCellScore(form, 500, limits);
    EXPECT_EQ(form.cellScore, 100);
    EXPECT_EQ(form.enterScore, 500);
    EXPECT_EQ(form.leaveScore, 500);
    EXPECT_FALSE(setEnterScore(form, 499, limits));
    EXPECT_EQ(form.enterScore, 500);

    form.enterScore = 7;
    form.leaveScore = 7;
    // The cases share one form, so each starts from the leave score the one before it left. With
    // an entry score of 7, the typed 2 is accepted but raised to 4, half of 7 rounded up. 7 and 9
    // are refused because the leave score has to lie below the entry score, and the 4 stays.
    for (const auto& [typed, accepted, leave] : std::vector<std::tuple<std::int64_t, bool, std::int64_t>>{
             {4, true, 4}, {6, true, 6}, {2, true, 4}, {7, false, 4}, {9, false, 4}}) {
        EXPECT_EQ(setLeaveScore(form, typed), accepted) << typed;
        EXPECT_EQ(form.leaveScore, leave) << typed;
    }
}

TEST(ClubPlayConfigs, ContributionsAndStoredConfigurationsReadBack) {
    // Mode and source, both 1 or 2, share one byte as (mode - 1) * 2 + source: (2, 1) gives 2 + 1
    // = 3 and (1, 2) gives 0 + 2 = 2. taxOf undoes this, so 4 becomes (2, 2).
    EXPECT_EQ(taxByte(2, 1), 3);
    EXPECT_EQ(taxByte(1, 2), 2);
    EXPECT_EQ(taxOf(4), std::pair(2, 2));
    EXPECT_EQ(taxOf(1), std::pair(1, 1));
    EXPECT_EQ(taxSourceText(2, 1), "所有赢家贡献");

    const std::vector<tagPersonalTableParameter> options{{.dwDrawCountLimit = 5}, {.dwDrawCountLimit = 10}};
    PlayConfigForm form;
    loadConfig(form, {.cbPlayMode = 1, .cbTaxMode = 4, .dwDrawCountLimit = 10}, options);
    EXPECT_TRUE(form.medal);
    EXPECT_EQ(form.option->dwDrawCountLimit, 10U);
    EXPECT_EQ(form.taxMode, 2);
    // No option has 7 rounds, so the form falls back to the first one, with 5. The option
    // therefore stays set even when a stored configuration no longer matches the list.
    loadConfig(form, {.cbPlayMode = 0, .dwDrawCountLimit = 7}, options);
    EXPECT_FALSE(form.medal);
    EXPECT_EQ(form.option->dwDrawCountLimit, 5U);
}

TEST(ClubPlayConfigs, ANewConfigurationIs185BytesAndAChange182) {
    PlayConfigForm form{.medal = false, .taxMode = 2, .taxSource = 1, .name = "abc"};
    form.option = tagPersonalTableParameter{.dwDrawTimeLimit = 10, .dwDrawCountLimit = 8};
    // Drops the packet header, so the offsets below count from the first byte of the body.
    const auto body = [](const OutPutStream& packet) {
        const auto bytes = packet.build();
        return std::vector<std::uint8_t>(bytes.begin() + PacketHeader::size, bytes.end());
    };
    const auto added = body(configPacket(form, std::nullopt, 1, 2, 57));
    ASSERT_EQ(added.size(), 185U);
    EXPECT_EQ(added[34], 57); // the game
    EXPECT_EQ(added[36], 0);  // settled in points
    EXPECT_EQ(added[37], 1);  // whose cell score is 1
    EXPECT_EQ(added[45], 8);  // the rounds
    EXPECT_EQ(added[61], 1);  // the rules
    EXPECT_EQ(added[64], 1);  // with the cell score
    EXPECT_EQ(added[178], 1);
    EXPECT_EQ(added[179], 3); // a percentage of all winners
    EXPECT_EQ(added[184], 1); // dismissed short of score

    // Passing an id turns the request into a change of configuration 77. Its body is 3 bytes
    // shorter, and the fields near the end move along: the contribution byte goes from 179 to 176
    // and the last byte from 184 to 181.
    const auto changed = body(configPacket(form, 77, 1, 2, 57));
    ASSERT_EQ(changed.size(), 182U);
    EXPECT_EQ(changed[8], 77);
    EXPECT_EQ(changed[38], 0);
    EXPECT_EQ(changed[176], 3);
    EXPECT_EQ(changed[181], 1);
}

} // namespace
} // namespace zandrel::club
