/*
 * Pins down the card rules with tables of short card names: what counts as a run or a set, what a
 * group costs, how lists are sorted, edited and counted, and when a player earns a higher room.
 * The helpers card and cards turn the names into values. Grouping and sorting take the wild card
 * as an argument, so the cases share no state.
 */
#include "games/rummy/rules/GameLogic.h"

#include "games/rummy/rules/RoomUpgrade.h"
#include "tests/support/RummyCards.h"

#include <gmock/gmock.h>

namespace zandrel::rummy {
namespace {

using namespace GameLogic;
using namespace written;
using enum Run;

TEST(GameLogic, ClassifiesAndScoresGroups) {
    struct Case {
        const char* cards;
        const char* wild;
        GameLogic::Run run;
        bool set;
        int points;
    };
    // An ace counts 10 and a wild card or joker nothing, whether or not the group is valid: 4H 5C
    // 6H with 5D wild costs 4 + 6 = 10. A wild card in its own natural place keeps a run pure, as
    // in 6H 7H 8H. With JK as the wild card the aces are wild, so AS 5H 6H costs 11. An ace ends a
    // run low or high, but KS AS 2S does not wrap round.
    const Case cases[] = {
        {"3S AS 2S", "7D", Pure, false, 15},
        {"QS KS AS", "7D", Pure, false, 30},
        {"KS AS 2S", "7D", None, false, 22},
        {"6H 7H 8H", "7D", Pure, false, 14},
        {"4H 5C 6H", "5D", Mixed, false, 10},
        {"AH 3H JK", "7D", Mixed, false, 13},
        {"QH AH JK", "7D", Mixed, false, 20},
        {"3H 5H 7H JK", "9D", None, false, 15},
        {"3H 5H 7H JK JK", "9D", Mixed, false, 15},
        {"AH 2H 3H 4H KH JK", "7D", None, false, 29},
        {"AS 5H 6H", "JK", Mixed, false, 11},
        {"AH 2H 3H", "JK", Pure, false, 5},
        {"2H 2H JK", "7D", None, false, 4},
        {"JK JK JK", "7D", Mixed, false, 0},
        {"7S 7H 7C", "2D", None, true, 21},
        {"7S 7H JK", "2D", None, true, 14},
        {"7S JK JK", "2D", Mixed, false, 7},
        {"7S 7H 7S", "2D", None, false, 21},
        {"7S 7H 7C 7D", "0", None, true, 28},
        {"7S 7H 7C 7D JK", "2D", None, false, 28},
        {"4H 5S 6H", "2D", None, false, 15},
        {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH", "0", Pure, false, 94},
        {"AH AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH", "0", None, false, 104},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.cards);
        auto group = cards(each.cards);
        EXPECT_EQ(isSet(group, card(each.wild)), each.set);
        EXPECT_EQ(GetNodeScore(group, card(each.wild)), each.points);
        EXPECT_EQ(isLine(group, card(each.wild)), each.run);
    }
}

TEST(GameLogic, SortsBySuit) {
    const auto sorted = [](const char* names, SortType type) {
        auto list = cards(names);
        // The fives are wild here. For display they leave their suits and gather behind the plain
        // cards, before the jokers; the descending order keeps 5H at its rank between AH and 2H.
        SortCardList(list, type, card("5C"));
        return list;
    };
    EXPECT_EQ(sorted("9D 5S KH 2S AC 5D", SortType::Display), cards("9D AC KH 2S 5S 5D"));
    EXPECT_EQ(sorted("JK AH 5H 2H KH", SortType::Display), cards("2H KH AH 5H JK"));
    EXPECT_EQ(sorted("5D 5H 5S", SortType::Display), cards("5S 5D 5H"));
    EXPECT_EQ(sorted("JK 2H 5H AH 3D", SortType::Descending), cards("3D AH 5H 2H JK"));
}

TEST(GameLogic, EditsAndAnalysesLists) {
    const auto hand = cards("AS KH KD 3C");
    EXPECT_EQ(RemoveCard(cards("3C KH"), hand), cards("AS KD"));
    // Removal is whole or not at all: the hand has one KH, so asking for two gives no list back.
    EXPECT_EQ(RemoveCard(cards("KH KH"), hand), std::nullopt);
    EXPECT_EQ(AddOneCard(hand, card("KC"), GetAddIndex(hand, card("KC"))), cards("AS KH KC KD 3C"));
    EXPECT_EQ(RemoveOneCard(hand, GetOneCardIndex(hand, card("KD"))), cards("AS KH 3C"));

    // Cards are blocked by how many share a value: AS and 3C stand alone and the two kings make
    // one pair. Five twos, which two packs can deal, get no result.
    const auto blocks = AnalysebCardData(hand).value();
    EXPECT_EQ(blocks[0].cards, cards("AS 3C"));
    EXPECT_EQ(blocks[1].count, 1);
    EXPECT_FALSE(AnalysebCardData(cards("2D 2D 2C 2H 2S")));

    const auto distribution = AnalysebDistributing(deck());
    // Two packs of 52 and four jokers make 108, and a plain value comes 2 × 4 = 8 times.
    EXPECT_EQ(distribution.cardCount, 108);
    EXPECT_EQ(distribution.byValue[12].total, 8);
    EXPECT_EQ(distribution.byValue[14].bySuit[4], 2);
    EXPECT_EQ(GetCardIndex(card("KS")), 52);
    EXPECT_EQ(GetCardIndex(redJoker), 54);
}

TEST(RoomUpgrade, NeedsMoreThanBothThresholds) {
    // Amounts are in hundredths, so 40'01 is just above 40. Landing exactly on either threshold is
    // not enough, and levels 4 and -1 are refused even with large sums.
    EXPECT_TRUE(earnsHigherRoom(0, 40'01, 4'01));
    EXPECT_FALSE(earnsHigherRoom(0, 40'00, 4'01));
    EXPECT_FALSE(earnsHigherRoom(0, 40'01, 4'00));
    EXPECT_TRUE(earnsHigherRoom(3, 3200'01, 1600'01));
    EXPECT_FALSE(earnsHigherRoom(4, 99999'00, 9999'00));
    EXPECT_FALSE(earnsHigherRoom(-1, 99999'00, 9999'00));
}

} // namespace
} // namespace zandrel::rummy
