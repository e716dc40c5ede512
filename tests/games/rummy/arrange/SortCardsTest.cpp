/*
 * Runs the whole arranger through its one entry, sortCardCallFunc, which has two uses. With no
 * groups as its second argument it lays out the player's hand and writes the groups, score, odd
 * card count and suggested discard into the player. With the hand plus one further card it only
 * answers whether that card helps, and the hand stays as it was. The helpers arrange() and helps()
 * stand for these two uses, and each starts from a fresh player.
 */
#include "games/rummy/arrange/SortCards.h"
#include "tests/games/rummy/arrange/Notation.h"

namespace zandrel::rummy::arrange {
namespace {

class ArrangeEntry : public testing::Test {
protected:
    bool arrange(const std::string& groups, const char* drawn = nullptr) {
        player_ = {.game = &game_, .cards = hand(groups)};
        if (drawn) {
            player_.curTouchCard = cards(drawn)[0];
        }
        return arranger_.sortCardCallFunc(player_, {}, WildRank);
    }

    // The open card is passed as one more group behind the unchanged hand.
    bool helps(const std::string& groups, const std::string& candidate) {
        player_ = {.game = &game_, .cards = hand(groups)};
        const bool answer = arranger_.sortCardCallFunc(player_, hand(groups + " | " + candidate), WildRank);
        EXPECT_EQ(text(player_.cards), groups);
        return answer;
    }

    static constexpr int WildRank = 6;
    Game game_;
    Player player_;
    SortCards arranger_;
};

TEST_F(ArrangeEntry, LaysOutMeldsThenNearMeldsThenTheRest) {
    // Seven cards stay unmelded: J Q K K for 40, two fives for 10 and the ace for 10 make the 60.
    // With thirteen cards there is nothing to throw, so no discard is named.
    EXPECT_FALSE(arrange("Kd 2s 9h 3s Qc 4s 7h 8h Jc 5d 5c Ah Ks"));
    EXPECT_EQ(text(player_.cards), "7h 8h 9h | 2s 3s 4s | Jc Qc | Ks Kd | 5c 5d | Ah");
    EXPECT_EQ(text(player_.preSeqOrSetCards), "7h 8h 9h | 2s 3s 4s");
    EXPECT_EQ(player_.afterSortScore, 60);
    EXPECT_EQ(player_.preOddCardsNum, 7);
    EXPECT_FALSE(player_.maxCard);
    EXPECT_TRUE(game_.sortCardEnd);
}

TEST_F(ArrangeEntry, LeavesAFinishedOrEmptyHandAlone) {
    // Here true means that nothing is left to arrange. Even 4s 2s 3s keeps the player's order.
    for (const char* groups : {"4s 2s 3s | 7h 8h Xs | Kd Ks Kc | 9c Tc Jc Qc", ""}) {
        EXPECT_TRUE(arrange(groups));
        EXPECT_EQ(text(player_.sortCards), groups);
    }
}

TEST_F(ArrangeEntry, IgnoresAPlayerWithoutAGame) {
    Player player{.cards = hand("4s 9d 2s 3s")};
    EXPECT_FALSE(arranger_.sortCardCallFunc(player, {}, WildRank));
    EXPECT_EQ(text(player.cards), "4s 9d 2s 3s");
    EXPECT_FALSE(player.preOddCardsNum);
}

TEST_F(ArrangeEntry, KeepsThePlayersMeldsWhenOnlyTheDiscardIsLeft) {
    // Pure runs come first, then mixed runs, sets and the odd card, while the order inside each
    // group stays. The 5d is the fourteenth card, so it counts as the discard and not as an odd
    // card.
    EXPECT_FALSE(arrange("5d | Kd Ks Kc | 4s 2s 3s | 7h 8h Xs | 9c Tc Jc Qc"));
    EXPECT_EQ(text(player_.cards), "4s 2s 3s | 9c Tc Jc Qc | 7h 8h Xs | Kd Ks Kc | 5d");
    EXPECT_EQ(player_.afterSortScore, MaxScore) << "no full search";
    EXPECT_EQ(player_.preOddCardsNum, 0);
}

TEST_F(ArrangeEntry, TidiesThirteenCardsForNoGainButNotFourteen) {
    const std::string groups = "2s 3s 4s | 7h 8h 9h | Ah Ks Kd Jc Qc 5c 5d";
    arrange(groups);
    EXPECT_EQ(text(player_.cards), "7h 8h 9h | 2s 3s 4s | Jc Qc | Ks Kd | 5c 5d | Ah");

    // Only the cards are replaced; the player's other fields still hold what the first call wrote.
    player_.cards = hand(groups + " 9d");
    arranger_.sortCardCallFunc(player_, {}, WildRank);
    EXPECT_EQ(text(player_.sortCards), groups + " 9d");
}

TEST_F(ArrangeEntry, SuggestsADiscardAndPrefersTheCopyJustDrawn) {
    // Both kings cost 10, more than the other odd cards. Unless Kd was the card drawn, its twin is
    // suggested; the move flag is set only when the discard differs from the drawn card.
    const std::string groups = "2s 3s 4s 7h 8h 9h Tc Jc Qc Kd Kd' 2d 5c 8s";
    arrange(groups, "8s");
    EXPECT_EQ(text(player_.cards.back()), "Kd'");
    EXPECT_TRUE(arranger_.isNeedMoveCard());
    arrange(groups, "Kd");
    EXPECT_EQ(text(player_.cards.back()), "Kd");
    EXPECT_FALSE(arranger_.isNeedMoveCard());
}

TEST_F(ArrangeEntry, NeverSuggestsAMeldedCard) {
    // This logic names the 2s, which the run 2s 3s 4s needs. The arranger has to drop such an
    // answer and still return all fourteen cards.
    struct BreaksRun : SelectLogic {
        std::optional<Card> getBestOutCard(const Group&) const override { return cards("2s")[0]; }
    };
    arranger_ = SortCards(std::make_unique<BreaksRun>());
    arrange("2s 3s 4s 7h 8h 9h Tc Jc Qc Kd Kd' 2d 5c 8s", "8s");
    EXPECT_FALSE(player_.maxCard);
    EXPECT_EQ(flattened(player_.cards).size(), DrawnHandSize);
}

TEST_F(ArrangeEntry, JudgesTheOpenCard) {
    const std::string others = " | Kd 2d 5c Jc 9s Qh Ac";
    EXPECT_TRUE(helps("2s 3s Td | 7h 8h 7d" + others, "4s")) << "a first pure run";
    EXPECT_FALSE(helps("2s 3s Td | 7h 8h 7d" + others, "4h"));
    EXPECT_TRUE(helps("2s 3s 4s | 7h 8h 7d" + others, "9h")) << "a second run";
    EXPECT_TRUE(helps("2s 3s 4s | 7h 8h 9h" + others, "5s")) << "one odd card fewer";
    EXPECT_FALSE(helps("2s 3s 4s | 7h 8h 9h" + others, "8d"));
    // The six is wild: it completes Kd Ks to a set and leaves 2d to throw.
    EXPECT_TRUE(helps("2s 3s 4s 5s | 7h 8h 9h | Tc Jc Qc | Kd Ks 2d", "6d")) << "the winning card";
}

} // namespace
} // namespace zandrel::rummy::arrange
