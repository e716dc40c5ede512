/*
 * Takes the rearranging steps one at a time, from borrowing and splitting to placing wild cards,
 * valuing candidates and searching. A test writes a hand as text, arranged() turns the groups that
 * are melds into melds and the rest into odd cards, one step runs, and the result is read back as
 * melds, a slash and odd cards. Many cases come in pairs that differ in one card or flag, so that
 * the condition for a step shows. Several hands begin with two pure runs, because sets save
 * nothing before a second run exists.
 */
#include "games/rummy/arrange/Borrowing.h"
#include "games/rummy/arrange/FullSearch.h"
#include "games/rummy/arrange/PassLoop.h"
#include "games/rummy/arrange/Splitting.h"
#include "games/rummy/arrange/Valuation.h"
#include "games/rummy/arrange/WildPlacement.h"
#include "tests/games/rummy/arrange/Notation.h"

namespace zandrel::rummy::arrange {
namespace {

/// The arrangement after one step.
template <class Step>
std::string after(const std::string& groups, Step step, int wildRank = NoWildRank) {
    Arrangement state = arranged(groups, wildRank);
    step(state);
    return text(state);
}

TEST(ArrangeBorrowing, StagesAnEndCardForARunCandidate) {
    Arrangement state = arranged("7h 8h 9h Th | 5h 6h");
    // The candidate must be in rising order: 6h 5h borrows nothing, 5h 6h gets the 7h. Staging
    // leaves the run as it was until copyTempCards() takes the change over.
    EXPECT_EQ(text(resetMixSeqCards(state, cards("6h 5h"), Borrow::Stage)), "");
    EXPECT_EQ(text(resetMixSeqCards(state, cards("5h 6h"), Borrow::Stage)), "5h 6h 7h");
    EXPECT_EQ(text(state.pureCards), "7h 8h 9h Th");
    state.copyTempCards();
    EXPECT_EQ(text(state.pureCards), "8h 9h Th");
}

TEST(ArrangeBorrowing, CompletesASetOnlyFromARunThatCanAffordIt) {
    const auto borrow = [](const char* groups, const char* nearSet) {
        Arrangement state = arranged(groups);
        const Group set = completeSet(state, cards(nearSet), Borrow::Apply);
        return text(set) + "/" + text(state.pureCards.front());
    };
    // The run of four gives its end card and is still a run. The second case fails because the set
    // already has a heart, the third although five cards could spare one. In the last, the ace
    // stands above the king, so taking the king would tear J Q K A apart.
    EXPECT_EQ(borrow("4h 5h 6h 7h | As 2s 3s | 7c 7d", "7c 7d"), "7c 7h 7d/4h 5h 6h");
    EXPECT_EQ(borrow("4h 5h 6h 7h | As 2s 3s | 7c 7h'", "7c 7h'"), "/4h 5h 6h 7h");
    EXPECT_EQ(borrow("3h 4h 5h 6h 7h | 7c 7d", "7c 7d"), "/3h 4h 5h 6h 7h") << "the only run";
    EXPECT_EQ(borrow("Ah Jh Qh Kh | As 2s 3s | Kc Kd", "Kc Kd"), "/Ah Jh Qh Kh") << "the king is not its end";
}

TEST(ArrangeBorrowing, MeldsASingleCardWithAWildCard) {
    // What counts is the rank and not the place in the list: the ace listed first is an end of its
    // run, the jack listed last lies between ten and queen.
    EXPECT_EQ(after("Ah 2h 3h 4h | Kh Xs", resetSingleCardWithSeqs), "2h 3h 4h | Kh Ah Xs /");
    EXPECT_EQ(after("9h Th Qh Jh | Kh Xs", resetSingleCardWithSeqs), "9h Th Qh Jh / Kh Xs")
        << "the jack is not its end";
    const std::string runs = "6h 7h 8h 9h | As 2s 3s";
    // The 9d is melded although the king costs more, because a run ends in 9h and none ends near
    // the king. With two wild cards in hand nothing is borrowed.
    EXPECT_EQ(after(runs + " | Kc 9d Xs", resetSingleCardWithSeqs), "6h 7h 8h | As 2s 3s | 9d 9h Xs / Kc");
    EXPECT_EQ(after(runs + " | Kc 9d Xs Ys", resetSingleCardWithSeqs), runs + " / Kc 9d Xs Ys");
}

TEST(ArrangeSplitting, CutsARunAtACopyOfOneOfItsCards) {
    const auto cut = [](const char* groups, bool finally) {
        return after(groups, [finally](Arrangement& state) { resetSameCardsToPureCards(state, finally); });
    };
    // Cut at the five, one part stays pure with 5h' 6h 7h and the other, 4h 5h, needs the joker.
    // That kind of cut is made only with the flag set.
    EXPECT_EQ(cut("4h 5h 6h 7h | 5h' Xs", true), "5h' 6h 7h | 4h 5h Xs /");
    EXPECT_EQ(cut("4h 5h 6h 7h | 5h' Xs", false), "4h 5h 6h 7h / 5h' Xs");
    // Both parts are pure here, so the flag is not needed. A copy of the seven would leave only
    // 7h' 8h for the upper part, and the run stays whole.
    EXPECT_EQ(cut("3h 4h 5h 6h 7h 8h | 5h'", false), "3h 4h 5h | 5h' 6h 7h 8h /");
    EXPECT_EQ(cut("3h 4h 5h 6h 7h 8h | 7h'", false), "3h 4h 5h 6h 7h 8h / 7h'");
}

TEST(ArrangeSplitting, SplitsTheLongestRun) {
    const auto split = [](bool changes) {
        // The result does not tell whether the run was cut: a cut into two pure runs answers
        // false, and the cases that use a wild card answer true.
        return [changes](Arrangement& state) { EXPECT_EQ(splitPureSeq(state, true), changes); };
    };
    EXPECT_EQ(after("3h 4h 5h 6h 7h 8h", split(false)), "6h 7h 8h | 3h 4h 5h /");
    EXPECT_EQ(after("2h 3h 4h 5h 6h 7h | 5h'", split(false)), "5h 6h 7h | 2h 3h 4h / 5h'") << "both halves want it";
    EXPECT_EQ(after("3h 4h 5h 6h 7h | Xs", split(true)), "3h 4h 5h | 6h 7h Xs /");
    // Three is the wild rank. Cutting 2 to 6 down to 4 5 6 frees the 3h to complete Qs Ks, at the
    // price of an odd 2h.
    EXPECT_EQ(after("2h 3h 4h 5h 6h | Qs Ks", split(true), 3), "4h 5h 6h | Qs Ks 3h / 2h");
}

TEST(ArrangePlacement, SpendsWildCardsWhereTheySaveMost) {
    const auto place = [](Arrangement& state) { setMultiWildCards(state); };
    const std::string runs = "2c 3c 4c | 6d 7d 8d";
    // Two jokers save 10 on the king but only 9 on 3h 6h. Against 9h Qh, worth 19, the king loses.
    EXPECT_EQ(after(runs + " | Ks 3h 6h Xs Ys", place), runs + " | Ks Ys Xs / 3h 6h");
    EXPECT_EQ(after(runs + " | Ks 9h Qh Xs Ys", place), runs + " | 9h Qh Ys Xs / Ks");
    // This hand has fourteen cards, so the king can be the discard and the jokers save the 9
    // points instead.
    EXPECT_EQ(after(runs + " | 9s 9h 9c | Ks 3h 6h Xs Ys", place), runs + " | 3h 6h Ys Xs | 9s 9h 9c / Ks")
        << "the king is thrown";
    // The 6h moves from a run that can spare it to the 8h, and each joker then serves a meld of
    // three. In the next hand 5h 6h 9h lacks 7 and 8, so both jokers share one run.
    EXPECT_EQ(after("2c 3c 4c | 4h 5h 6h Xs | 8h Ys", place), "2c 3c 4c | 4h 5h Xs | 6h 8h Ys /");
    EXPECT_EQ(after("2c 3c 4c | 5h 6h Xs | 9h Ys", place), "2c 3c 4c | 5h 6h 9h Xs Ys /");
}

TEST(ArrangeValuation, ContinuesGreedily) {
    Arrangement state;
    // The text returned is what stays odd. Here the king takes both jokers, since it costs more
    // than the 4d.
    EXPECT_EQ(text(sortSeqOrSetByValue(state, cards("Ks 4d Xs Ys"), 2, 1, {}, false)), "4d");
    EXPECT_EQ(text(sortSeqOrSetByValue(state, cards("7s 7h 7c 2d"), 0, 2, {}, false)), "2d");
    EXPECT_EQ(text(sortSeqOrSetByValue(state, cards("7s 7h 7c 2d"), -1, 2, {}, true)), "7s 7h 7c 2d");
    EXPECT_EQ(text(sortSeqOrSetByValue(state, cards("Ks Kh Kc 2d 3d 4d 9s"), 0, 2, {}, true)), "9s");
}

TEST(ArrangeValuation, PrefersAHighCardToACheapCandidate) {
    const auto prefersHighCard = [](const std::string& candidate, const std::string& others) {
        const Choice run{.cards = cards(candidate), .value = 10, .considered = hand(candidate)};
        return isNeedSetOddCardWithWildCards(arranged(candidate + " " + others), run, {});
    };
    // The king's 10 points beat the 5 of 2h 3h, but a lone king needs two wild cards. 5h 6h is
    // worth 11 and keeps its place.
    EXPECT_TRUE(prefersHighCard("2h 3h", "Kc Xs Ys"));
    EXPECT_FALSE(prefersHighCard("2h 3h", "Kc Xs"));
    EXPECT_FALSE(prefersHighCard("5h 6h", "Kc Xs Ys"));
}

TEST(ArrangeSearch, SettlesATieForThePureRun) {
    const auto loop = [](Arrangement& state) { compareValueSortSeqOrSet(state); };
    // Melding 7h 8h 9h leaves two eights, melding the eights leaves 7h and 9h: 16 points either
    // way. The two runs already laid down make the set count in full, so the tie is real.
    const std::string runs = "As 2s 3s | Ad 2d 3d";
    EXPECT_EQ(after(runs + " | 7h 8h 9h 8c 8d", loop), runs + " | 7h 8h 9h / 8c 8d");
}

TEST(ArrangeSearch, TriesFirstRunsShorterOnlyWhenThereIsAChoice) {
    // The only run keeps its 7s, although giving it up would complete three sevens. In the next
    // hand two suits offer a run, and the spades stay odd after this step.
    EXPECT_EQ(after("3s 4s 5s 6s 7s 7h 7c", sortFirstPureCardsSet), "3s 4s 5s 6s 7s / 7h 7c");
    EXPECT_EQ(after("8s 9s Ts Js 2h 3h 4h Kd", sortFirstPureCardsSet), "2h 3h 4h / 8s 9s Ts Js Kd");
}

TEST(ArrangeSearch, CountsSetsWithoutASecondRun) {
    Arrangement state = arranged("3s 4s 5s Kh Kc Kd");
    // The run 3 4 5 costs nothing, but with no second run the three kings still count 10 each.
    EXPECT_EQ(searchArrangement(state), 30);
}

} // namespace
} // namespace zandrel::rummy::arrange
