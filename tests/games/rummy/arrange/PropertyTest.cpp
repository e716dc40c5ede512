/*
 * Arranges many generated hands and checks each result against rules written here a second time,
 * apart from the arranger's own tests. The check() method runs one hand through the arranger,
 * compares the cards before and after, tests every meld and recomputes the score when one was
 * written. The property test sends each generated hand through twice, first as one loose group and
 * then as a disturbed copy of the first result. A few fixed hands follow.
 */
#include "games/rummy/arrange/SortCards.h"
#include "tests/games/rummy/arrange/Notation.h"
#include "tools/bench/arrange/HandGenerator.h"

namespace zandrel::rummy::arrange {
namespace {

using bench::HandStyle;

/// Set ZANDREL_ARRANGE_HANDS for a longer sweep.
int handsToTry() {
    const char* setting = std::getenv("ZANDREL_ARRANGE_HANDS");
    // Text that is no number gives 0 here, and then the property test tries no hand.
    return setting ? std::atoi(setting) : 150;
}

/// Whether the cards fit a stretch of one suit, by trying every stretch: independent of the arranger's own tests.
bool fitsRun(const Group& group, std::size_t length) {
    // Each card found is struck off a copy, and the group fits once nothing is left. For 7s 9s
    // with length 3, the stretch 7 8 9 strikes off both, and the 8 not found is the wild card's
    // place. A second 7s or a card of another suit would remain in every stretch.
    for (int low = Ace; low <= HighAce; ++low) {
        Group left = group;
        // The check for an empty group guards group[0] below: a run of wild cards alone has no
        // naturals and fits by its length.
        for (int rank = low; rank <= HighAce && rank < low + static_cast<int>(length) && !group.empty(); ++rank) {
            // The rank above the king asks for the ace again, which lets Q K A fit.
            const Card wanted(Card::makeCardValue(group[0].cardType, rank == HighAce ? Ace : rank));
            if (const auto found = std::ranges::find_if(left, [&](const Card& card) { return card.looksLike(wanted); });
                found != left.end()) {
                left.erase(found);
            }
        }
        if (left.empty()) {
            return length >= 3;
        }
    }
    return false;
}

bool fitsSet(const Group& naturals, std::size_t length) {
    std::set<int> ranks;
    std::set<int> suits;
    for (const Card& card : naturals) {
        ranks.insert(card.cardValue);
        suits.insert(card.cardType);
    }
    // The length counts the wild cards too, the ranks and suits only the naturals. At most one
    // rank allows for a set without naturals, and as many suits as cards rules out 7s beside 7s'.
    return length >= 3 && length <= 4 && ranks.size() <= 1 && suits.size() == naturals.size();
}

std::string inOrder(Group group) {
    // The value includes the deck, so swapping one copy of a card for the other would show.
    std::ranges::sort(group, {}, &Card::value);
    return text(group);
}

void expectValidMelds(const Arrangement& state, const Group& dealt) {
    EXPECT_EQ(inOrder(joined(flattened(state.allMelds()), state.curCards)), inOrder(dealt)) << text(state);
    for (const Group& run : state.pureCards) {
        EXPECT_TRUE(fitsRun(run, run.size())) << text(run);
    }
    for (const Group& run : state.mixCards) {
        // Only the naturals are placed, but the stretch keeps the full length, so the wild cards
        // must cover exactly the ranks that are missing.
        EXPECT_TRUE(fitsRun(state.melds.naturals(run), run.size())) << text(run);
    }
    for (const Group& set : state.setCards) {
        EXPECT_TRUE(fitsSet(state.melds.naturals(set), set.size())) << text(set);
    }
}

/// The score of a hand that shows these melds and nothing else.
int scoreOf(const Melds& melds, Hand groups, const Group& dealt) {
    const Group odd = melds.naturals(without(dealt, flattened(groups)));
    const auto pureRuns = std::ranges::count_if(groups, isPureSeq);
    const auto runs =
        std::ranges::count_if(groups, [&](const Group& group) { return isPureSeq(group) || melds.judgeMixSeq(group); });
    // A drawn hand still has a card to throw. With a pure run, a second run and at most one
    // natural left over, that card is the discard and nothing counts.
    if (dealt.size() == DrawnHandSize && odd.size() <= 1 && pureRuns > 0 && runs > 1) {
        return 0;
    }
    // Each odd card becomes a group of its own, so that leftovers cannot pass for a meld.
    for (const Card& card : odd) {
        groups.push_back({card});
    }
    return melds.getScore(groups, true);
}

class ArrangeSoundness : public testing::Test {
protected:
    /// Arranges the groups, checks the result, and returns the player's hand.
    Hand check(const Hand& groups, int wildRank) {
        SCOPED_TRACE(text(groups) + ", wild rank " + std::to_string(wildRank));
        const Group dealt = flattened(groups);
        Game game;
        // No score is negative, so finding this value after the call means that none was written,
        // and the comparison is skipped.
        constexpr int NotSearched = -1;
        Player player{.game = &game, .cards = groups, .afterSortScore = NotSearched, .curTouchCard = dealt.back()};
        arranger_.sortCardCallFunc(player, {}, wildRank);

        EXPECT_EQ(inOrder(flattened(player.cards)), inOrder(dealt));
        EXPECT_EQ(text(player.sortCards), text(player.cards));
        expectValidMelds(arranger_.arrangement(), dealt);
        if (player.afterSortScore != NotSearched) {
            EXPECT_EQ(player.afterSortScore, scoreOf(Melds(wildRank), player.seqOrSetCards, dealt))
                << text(player.seqOrSetCards);
        }
        // The melds of a quick regroup that the full search did not replace.
        const Group melded = flattened(player.preSeqOrSetCards);
        // The sizes add up only if each melded card was dealt and is used once: a card that is
        // foreign or used twice removes nothing from the dealt cards.
        EXPECT_EQ(without(dealt, melded).size() + melded.size(), dealt.size()) << text(player.preSeqOrSetCards);
        for (const Group& meld : player.preSeqOrSetCards) {
            EXPECT_NE(Melds(wildRank).judgeGroupType(meld), GroupType::None) << text(meld);
        }
        return player.cards;
    }

    // One arranger serves all hands of a test, so anything left over from one hand would show up
    // in the next.
    SortCards arranger_;
};

class ArrangeProperty : public ArrangeSoundness, public testing::WithParamInterface<HandStyle> {};

TEST_P(ArrangeProperty, KeepsEveryCardOnceInValidMeldsAndScoresThem) {
    bench::HandGenerator generator(2024);
    // The fixed seed makes a failing hand come back on the next run, and the loop stops at the
    // first failure. The parity of the count alternates between fourteen and thirteen cards.
    for (int count = handsToTry(); count > 0 && !HasFailure(); --count) {
        const auto dealt = generator.next(GetParam(), DrawnHandSize - count % 2);
        Hand groups = check({dealt.cards}, dealt.wildRank);

        // Again as a player might hold it: melds in any order, and one card out of place.
        for (Group& group : groups) {
            if (generator.below(2) == 0) {
                generator.shuffle(group);
            }
        }
        // The chosen group may hold a single card and is then left empty, which the arranger has
        // to accept. The card is copied out first, and the reference is not used after push_back,
        // which may move the groups. Being last, the moved card also becomes the drawn card in
        // check().
        Group& source = groups[generator.below(groups.size())];
        const Card moved = source.back();
        source.pop_back();
        groups.push_back({moved});
        check(groups, dealt.wildRank);
    }
}

// The first two hands are long stretches of one suit that also hold the wild rank, so a ten or a
// five can serve as itself or as a wild card.
TEST_F(ArrangeSoundness, HoldsForHandsThatAreEasyToBreak) {
    check(hand("Kc Ad 2d 3d 4d 5d 6d 7d 8d Td Jd Qd Kd"), 10);
    check(hand("3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd 4d' 5d'"), 5);
    check(hand("Td' 6s 7s Ts' 2s' Jd' Ks' 7c 5s' As As' 3s 4s"), 6);
}

INSTANTIATE_TEST_SUITE_P(Hands, ArrangeProperty, testing::Values(HandStyle::Dealt, HandStyle::Rich),
                         [](const auto& info) { return info.param == HandStyle::Dealt ? "Dealt" : "Rich"; });

} // namespace
} // namespace zandrel::rummy::arrange
