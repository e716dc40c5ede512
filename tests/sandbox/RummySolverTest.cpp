/*
 * Holds the rummy code to answers reached another way: a table of known melds, an exhaustive
 * search over small hands, hands dealt so that they can be won, and whole games between computer
 * players. Cards go in as short names read by parseCards. Results come back as groups, which are
 * flattened and compared with the cards that went in, so that a lost or doubled card fails a test.
 * Each Random starts from a constant.
 */
#include "sandbox/rummy/Hand.h"
#include "sandbox/rummy/Solver.h"
#include "sandbox/rummy/Strategy.h"

#include <optional>

namespace zandrel::sandbox::rummy {
namespace {

// The name has to hold at least one card, since front() of an empty list is undefined.
Card card(std::string_view name) {
    return parseCards(name).front();
}

TEST(RummySolver, KnowsItsMelds) {
    // With 7S as the magic card each seven is wild. 6H 7H 8H is still pure, as the 7H stands in
    // its own place, but in QH AH 7C the seven fills in for the king. An ace goes below the two or
    // above the king, never both in one run.
    const std::vector<std::pair<const char*, Meld>> withSevensWild{
        {"AS 2S 3S", Meld::PureRun}, {"QS KS AS", Meld::PureRun},    {"6H 7H 8H", Meld::PureRun},
        {"KS AS 2S", Meld::None},    {"AH 3H J1", Meld::Run},        {"QH AH 7C", Meld::Run},
        {"J1 J2 7D", Meld::Run},     {"2H 5H J1", Meld::None},       {"2H 2H J1", Meld::None},
        {"9S 9H J1", Meld::Set},     {"9S 9H 9S", Meld::None},       {"9S 9H 9C 9D J1", Meld::None},
        {"3H 4H", Meld::None},       {"AH 2H 3H KH J1", Meld::None},
    };
    for (const auto& [names, meld] : withSevensWild) {
        EXPECT_EQ(meldOf(parseCards(names), card("7S")), meld) << names;
    }
}

/// The least score over every way to part `cards` into groups.
int bruteForce(Cards cards, Groups& groups, Card magic) {
    // Each card has its place, so the groups are one whole partition to score.
    if (cards.empty()) {
        return scoreOf(groups, magic);
    }
    // The list of cards is a copy, but the groups are shared by reference and must be put back
    // after each try.
    const Card next = cards.back();
    cards.pop_back();
    // The card opens a group of its own, then joins each existing one in turn, which reaches each
    // partition once: 5 for three cards, 877 for seven.
    groups.push_back({next});
    int best = bruteForce(cards, groups, magic);
    groups.pop_back();
    for (std::size_t index = 0; index < groups.size(); ++index) {
        groups[index].push_back(next);
        best = std::min(best, bruteForce(cards, groups, magic));
        groups[index].pop_back();
    }
    return best;
}

TEST(RummySolver, FindsWhatBruteForceFinds) {
    Random random(5);
    auto pool = parseCards("AH 2H 3H 3H 4H 5H 6H KH QH 3S 4S 5S 3C 4C 4D J1 J2");
    for (int round = 0; round < 40; ++round) {
        random.shuffle(pool);
        const Cards cards(pool.begin(), pool.begin() + 7);
        // The magic card is the last of the shuffled pool and the hand its first seven, so they
        // never overlap. It may be a joker.
        const Card magic = pool.back();
        Groups none;
        const auto found = arrange(cards, magic);
        SCOPED_TRACE(namesOf(cards) + " with " + nameOf(magic));
        EXPECT_EQ(found.score, bruteForce(cards, none, magic));
        EXPECT_EQ(found.score, scoreOf(found.groups(), magic));
        // Without this check a solver could score low by leaving a card out.
        EXPECT_TRUE(sameCards(flatten(found.groups()), cards));
    }
}

/// Thirteen cards in two to four melds, the first a pure run and the second a run, dealt out of `deck`; nothing when
/// the deck lacks a card that the melds want.
std::optional<Cards> winningCards(Random& random, Cards& deck, Card magic) {
    // Each row adds up to 13, and its order counts: only lengths from the third on may become
    // sets.
    static const std::vector<std::vector<int>> lengths{{3, 3, 3, 4}, {3, 4, 3, 3}, {4, 4, 5}, {5, 3, 5},
                                                       {3, 5, 5},    {6, 7},       {5, 8},    {3, 10}};
    const auto& melds = random.pick(lengths);
    Cards cards;
    // The card joins the hand only if the deck had it; the comma then makes the result true.
    const auto take = [&](Card card) { return removeCard(deck, card) && (cards.push_back(card), true); };
    int suit = 0;
    int first = 0;
    for (std::size_t meld = 0; meld < melds.size(); ++meld) {
        const int length = melds[meld];
        const bool isSet = meld >= 2 && length <= 4 && random.chance(0.5);
        // The second run goes on from the first as often as not, which the first could take in whole.
        const bool goesOn = meld == 1 && first + melds[0] + length <= 14 && random.chance(0.5);
        // With lengths 3 and 4 and a first run from 5 to 7, 5 + 3 + 4 is within 14, so the second
        // may go on from 8 to 11 in the same suit.
        first = goesOn ? first + melds[0] : random.between(1, 14 - length);
        suit = goesOn ? suit : random.between(0, 3);
        const int value = random.between(1, 13);
        // Half of the range lies below 0, so about half of the later melds get no substitute.
        const int wild = meld == 0 ? -1 : random.between(-length, length - 1); // Below 0: none.
        for (int at = 0; at < length; ++at) {
            const int faceValue = (first + at - 1) % 13 + 1;
            // The suit is in the high four bits and the value in the low four: suit 2 with value
            // 11 gives 0x2B. In a set the position serves as the suit, so none repeats.
            const Card natural = static_cast<Card>(isSet ? (at << 4) | value : (suit << 4) | faceValue);
            if (!take(at == wild ? (random.chance(0.5) ? Card{0x4E} : magic) : natural)) {
                return std::nullopt;
            }
        }
    }
    return cards;
}

TEST(RummyStrategy, ComputerPlayersShowOnlyWhatWinsAndWinWheneverTheyCan) {
    // Two pure runs with the jokers were there; a single run beside the jokers scores nothing too, and is no show.
    const auto twoRuns = chooseDiscard(parseCards("9D 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS J1 J2"), card("4H"));
    EXPECT_TRUE(twoRuns.wins);
    EXPECT_TRUE(isWinning(twoRuns.kept, card("4H"))) << namesOf(flatten(twoRuns.kept));

    Random random(49);
    int winnable = 0;
    for (int round = 0; round < 3000; ++round) {
        Cards deck = fullDeck();
        random.shuffle(deck);
        const Card magic = deck.back();
        deck.pop_back();
        auto cards = round % 2 == 0 ? winningCards(random, deck, magic) : Cards(deck.end() - 13, deck.end());
        if (!cards) {
            continue;
        }
        if (round % 2 == 0) {
            ++winnable;
        }
        // An odd round's hand was copied from the back of the deck and not taken out, so the extra
        // card comes from the front.
        cards->push_back(deck.front());
        random.shuffle(*cards);
        const auto choice = chooseDiscard(*cards, magic);
        SCOPED_TRACE(namesOf(*cards) + " with " + nameOf(magic));
        EXPECT_EQ(choice.wins, isWinning(choice.kept, magic));
        // A hand built to win must win, since throwing the extra card leaves its melds. A random
        // one may go either way.
        EXPECT_TRUE(choice.wins || round % 2 != 0);
        auto all = choice.kept;
        all.push_back({choice.card});
        EXPECT_TRUE(sameCards(flatten(all), *cards));
    }
    // Of 1500 even rounds more than 1000 must have given a hand, or the test would prove little.
    EXPECT_GT(winnable, 1000);
}

TEST(RummyHand, ComputerPlayersWinHandsAndLoseNoCard) {
    Random random(9);
    for (const std::vector<Chair>& chairs : {std::vector<Chair>{0, 3}, {0, 2, 4}, {0, 1, 2, 3, 4, 5}}) {
        Hand hand(chairs, 0, {}, random);
        // The cap ends a game that nobody wins, which the check for a winner then reports.
        for (int turn = 0; hand.current() && turn < 150; ++turn) {
            const auto& bot = hand.player(*hand.current());
            if (hand.closedDeck().empty()) {
                hand.redeal(random);
            }
            hand.mayTakeOpenCard() && wantsOpenCard(bot.cards(), hand.openPile().back(), hand.magic())
                ? hand.takeOpen()
                : hand.drawClosed();
            if (const auto choice = chooseDiscard(bot.cards(), hand.magic()); choice.wins) {
                EXPECT_TRUE(hand.show(choice.card, choice.kept));
            } else {
                hand.discard(choice.card, choice.kept);
            }
        }
        EXPECT_TRUE(hand.winner());
        // The magic card lies in neither pile and in no hand, so it is added as a group of its
        // own.
        Groups everything{hand.closedDeck(), hand.openPile(), {hand.magic()}};
        for (const auto& [chair, player] : hand.players()) {
            everything.push_back(player.cards());
        }
        EXPECT_TRUE(sameCards(flatten(everything), fullDeck()));
    }
}

TEST(RummyHand, RefusesWhatTheRulesForbidAndChargesWhoGoesOut) {
    Random random(1);
    const auto mine = parseCards("AS 2S 3S 5H 6H 7H 9C TC JC KD KH 2D 4C");
    Hand hand({0, 1, 2}, 0, {.hands = {{0, mine}}, .magic = card("8D"), .draws = parseCards("8S 4D")}, random);

    EXPECT_THROW(hand.discard(card("AS")), IllegalMove);
    hand.drawClosed();
    EXPECT_THROW(hand.drawClosed(), IllegalMove);
    EXPECT_THROW(hand.discard(card("QS")), IllegalMove);
    // Without AS the hand is the drawn 8S and twelve others, whereas these groups still hold AS
    // and lack 8S.
    EXPECT_THROW(hand.discard(card("AS"), Groups{mine}), IllegalMove);
    hand.discard(card("8S"));
    EXPECT_THROW(hand.takeOpen(), IllegalMove) << "a discarded wild card";

    const auto theirs = hand.player(1).cards();
    // The copy was made before the draw, so the drawn card is the discard and the other thirteen
    // form one group, which is no winning hand.
    EXPECT_FALSE(hand.show(hand.drawClosed(), {theirs}));
    hand.drop(0);

    EXPECT_EQ(hand.player(0).points, 40);
    EXPECT_EQ(hand.player(1).points, 80);
    // The failed show put chair 1 out and the drop chair 0, so chair 2 wins without a turn.
    EXPECT_EQ(hand.winner(), 2);
}

} // namespace
} // namespace zandrel::sandbox::rummy
