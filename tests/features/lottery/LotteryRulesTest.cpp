/*
 * Pins down the lottery's term arithmetic, the bet slip and the ticket messages on literal values.
 * A timetable takes its settings through follow before it is asked for times, and a slip is given
 * its term before picks are added, because purchases are filed by term. JSON texts go through
 * parsed into the message readers, which either return plain values or throw.
 */
#include "features/lottery/BetSlip.h"
#include "features/lottery/Timetable.h"

#include <gmock/gmock.h>

namespace zandrel::lottery {
namespace {

using ::testing::ElementsAre;

// A text that is not JSON makes value() throw, so a typing slip in a test's literal cannot pass
// for a result.
Json parsed(std::string_view text) {
    return Json::parse(text).value();
}

// The row is seven terms with the current one in the middle, and a day has terms 1 to 48. Three
// past term 46 would be 49, which becomes term 1 of the next day; three before term 2 is term 47
// of the day before, here the leap day.
TEST(Timetable, TheRowCrossesDaysMonthsAndYears) {
    const struct {
        Term current, first, last;
    } cases[] = {
        {{20240301, 2}, {20240229, 47}, {20240301, 5}},  {{20230101, 3}, {20221231, 48}, {20230101, 6}},
        {{20230918, 4}, {20230918, 1}, {20230918, 7}},   {{20230918, 45}, {20230918, 42}, {20230918, 48}},
        {{20230930, 46}, {20230930, 43}, {20231001, 1}}, {{20231231, 48}, {20231231, 45}, {20240101, 3}},
    };
    for (const auto& [current, first, last] : cases) {
        const auto row = Timetable().termsAround(current);
        EXPECT_THAT(row, ElementsAre(first, testing::_, testing::_, current, testing::_, testing::_, last))
            << current.day << " " << current.index;
    }
}

TEST(Timetable, TimesWrapAtMidnightAndImpossibleSettingsAreIgnored) {
    Timetable table;
    // Neither a negative start nor a zero spacing is taken over, so the defaults stay: 15 minutes
    // past midnight and 30 minutes apart. Term 4 is then 15 + 3 * 30 = 105 minutes, 01:45.
    table.follow({.current = {}, .startTime = -5, .indexSpace = 0});
    EXPECT_EQ(table.getTimeOfTerm(1), "12:15 AM");
    EXPECT_EQ(table.getTimeOfTerm(4), "01:45 AM");
    EXPECT_EQ(table.getTimeOfTerm(48), "11:45 PM");

    // Term 23 starts at 120 + 22 * 60 = 1440 minutes, a full day, and must read as midnight rather
    // than as hour 24.
    table.follow({.current = {}, .startTime = 120, .indexSpace = 60});
    EXPECT_EQ(table.getTimeOfTerm(11), "12:00 PM");
    EXPECT_EQ(table.getTimeOfTerm(23), "12:00 AM");
    EXPECT_EQ(table.getTimeOfTerm(24), "01:00 AM");
}

TEST(BetSlip, ABoxHoldsEachOrderOnce) {
    const auto box = [](std::vector<int> digits) {
        std::vector<std::string> texts;
        for (const Bet& bet : permutation({AREA_ABC, 2, std::move(digits)})) {
            texts.push_back(betText(bet));
        }
        return texts;
    };
    // ElementsAre also fixes the order, which is not the sorted one: 321 comes before 312, as when
    // each digit in turn is swapped to the front.
    EXPECT_THAT(box({1, 2, 3}), ElementsAre("ABC=123", "ABC=132", "ABC=213", "ABC=231", "ABC=321", "ABC=312"));
    // Two equal digits halve the six orders to three; a repeated order would be a second bet on
    // the same number.
    EXPECT_THAT(box({1, 1, 2}), ElementsAre("ABC=112", "ABC=121", "ABC=211"));
    EXPECT_THAT(box({7, 7, 7}), ElementsAre("ABC=777"));
}

TEST(BetSlip, APurchaseForAnotherTermLeavesThePicks) {
    const Term selected{20230918, 48};
    const Term tomorrow{20230919, 1};
    const Bet bet{AREA_B, 3, {4}};
    BetSlip slip;
    slip.select(selected);
    slip.pick({bet});
    slip.recordPurchase({tomorrow, {bet}});
    EXPECT_TRUE(slip.bought().empty());
    // Still priced, so the purchase did not use up the pick: 1150 * 3 = 3450 hundredths, written
    // without the trailing zero.
    EXPECT_EQ(totalText(slip.totalPrice({1150, 0, 0})), "￥34.5");

    slip.select(tomorrow);
    EXPECT_THAT(slip.bought(), ElementsAre(bet));
    // The total is for picks, so the bought bet adds nothing, and the pick made for the earlier
    // term did not move along.
    EXPECT_EQ(slip.totalPrice(usualPrices), 0);
}

TEST(TicketMessages, ABodyIsItsTextAndAZero) {
    const auto packet = makeTicketPacket(SUB_USER_GET_HISTORY, Json::object());
    EXPECT_THAT(packet.build().subspan(PacketHeader::size), ElementsAre('{', '}', 0));

    // This body carries no closing zero, and the reader has to accept it all the same.
    OutPutStream unterminated(MDM_TICKET_USER_SERVICE, SUB_USER_BET_INFO);
    unterminated.pushByteText(R"({"a":1})");
    InputStream body(unterminated.build());
    EXPECT_EQ(readJsonBody(body), parsed(R"({"a":1})"));
}

TEST(TicketMessages, BetsThatCannotBeShownAreRefused) {
    // In turn: an area number of 7, too few digits for area 3, a count of zero, and a digit above
    // 9.
    for (const std::string bet : {R"({"area":7,"count":1,"digit":[1,2,3]})", R"({"area":3,"count":1,"digit":[1]})",
                                  R"({"area":0,"count":0,"digit":[1]})", R"({"area":0,"count":1,"digit":[10]})"}) {
        EXPECT_THROW(readTermBets(parsed(R"({"day":20230918,"index":1,"betArr":[)" + bet + "]}")),
                     std::invalid_argument)
            << bet;
    }
}

TEST(TicketMessages, ATermMayHaveNoWinner) {
    const auto history = readHistory(parsed(R"({"indexArr": [
        {"day": 20230918, "index": 2, "digit": [3, 0, 7], "bWinner": {}},
        {"day": 20230918, "index": 1, "digit": [3, 0, 7],
         "bWinner": {"winGold": 23132, "betInfo": {"area": 5, "count": 1, "digit": [3, 7]}}}]})"));
    ASSERT_EQ(history.size(), 2U);
    EXPECT_FALSE(history[0].bWinner);
    // Area 5 covers the outer two slots, so its two digits land first and last and the middle
    // stays empty.
    EXPECT_THAT(slotsOf(history[1].bWinner.value().betInfo), ElementsAre(3, std::nullopt, 7));
}

} // namespace
} // namespace zandrel::lottery
