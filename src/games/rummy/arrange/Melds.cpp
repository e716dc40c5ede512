/*
 * Decides what a group of cards is and what a hand costs under one wild rank. The run tests turn
 * ranks into a bit set and count the holes in it, so the order of the cards does not matter. Wild
 * cards are taken out first and then counted as fillers, except in the pure run test, which knows
 * no wild rank. Scoring classifies each group and adds up points by the result.
 */
#include "games/rummy/arrange/Melds.h"

#include "games/rummy/arrange/Groups.h"

#include <bit>
#include <optional>

namespace zandrel::rummy::arrange {

namespace {

/// The ranks of cards of one suit as a bit set; nothing if the suits differ or a rank comes twice.
std::optional<std::uint32_t> ranksOfOneSuit(const Group& cards) {
    // Bit n stands for rank n. An empty group gives 0, not `nullopt`, so a group of wild cards
    // alone can still pass as a mixed run.
    std::uint32_t ranks = 0;
    for (const Card& card : cards) {
        const std::uint32_t bit = 1U << card.cardValue;
        if (card.cardType != cards.front().cardType || (ranks & bit) != 0) {
            return std::nullopt;
        }
        ranks |= bit;
    }
    return ranks;
}

// The holes are the span from lowest to highest rank less the ranks present. For 5, 6 and 8 that
// is 9 - 5 - 3 = 1. Zero needs its own answer because it has no lowest bit.
int gaps(std::uint32_t ranks) {
    return ranks == 0 ? 0 : static_cast<int>(std::bit_width(ranks)) - std::countr_zero(ranks) - std::popcount(ranks);
}

/// Whether `fillers` more cards can make a run of these, with an ace either low or high.
bool makesRun(const Group& cards, int fillers) {
    const auto ranks = ranksOfOneSuit(cards);
    if (!ranks) {
        return false;
    }
    constexpr std::uint32_t LowAceBit = 1U << Ace;
    const bool hasAce = (*ranks & LowAceBit) != 0;
    // Q K A has ten holes with the ace low and none with it high. K A 2 fails both ways without
    // fillers, as a run does not go round the corner.
    return gaps(*ranks) <= fillers || (hasAce && gaps((*ranks & ~LowAceBit) | 1U << HighAce) <= fillers);
}

bool oneRankInDifferentSuits(const Group& cards) {
    unsigned suits = 0;
    for (const Card& card : cards) {
        if (card.cardValue != cards.front().cardValue) {
            return false;
        }
        suits |= 1U << card.cardType;
    }
    // Two cards of one suit share a bit, so the count of bits falls short of the count of cards.
    return std::popcount(suits) == std::ssize(cards);
}

} // namespace

bool isPureSeq(const Group& cards) {
    return cards.size() >= MinMeldSize && makesRun(cards, 0);
}

Group judgePureSeq(const Group& cards) {
    if (!isPureSeq(cards)) {
        return {};
    }
    Group run = sorted(cards, compareByType);
    // The sort puts the ace first. It stays there before a 2, and goes to the end otherwise, as in
    // Q K A.
    if (run[0].isAce() && run[1].cardValue != 2) {
        std::rotate(run.begin(), run.begin() + 1, run.end());
    }
    return run;
}

bool Melds::holdsWild(const Group& cards) const {
    return std::ranges::any_of(cards, [this](const Card& card) { return isWild(card); });
}

Group Melds::wilds(Group cards) const {
    std::erase_if(cards, [this](const Card& card) { return !isWild(card); });
    return cards;
}

Group Melds::naturals(Group cards) const {
    removeWildCards(cards);
    return cards;
}

void Melds::removeWildCards(Group& cards) const {
    std::erase_if(cards, [this](const Card& card) { return isWild(card); });
}

bool Melds::judgeMixSeq(const Group& cards) const {
    if (cards.size() < MinMeldSize || !holdsWild(cards)) {
        return false;
    }
    const Group natural = naturals(cards);
    // The wild cards are the fillers: 5, 6 and 8 with one wild card have one hole and pass, while
    // 5, 6 and 9 have two and fail.
    return makesRun(natural, static_cast<int>(cards.size() - natural.size()));
}

bool Melds::judgeSet(const Group& cards) const {
    if (cards.size() < MinMeldSize || cards.size() > SuitCount) {
        return false;
    }
    const Group natural = naturals(cards);
    // With no natural card to set the rank, the wild cards are judged by their own ranks and
    // suits.
    return oneRankInDifferentSuits(natural.empty() ? cards : natural);
}

GroupType Melds::judgeGroupType(const Group& cards) const {
    if (isPureSeq(cards)) {
        return GroupType::PureSeq;
    }
    // The order of the tests matters: a 7 with two wild cards also passes for a set, but is taken
    // as a mixed run and so counts towards the two runs that `getScore` asks for.
    if (judgeMixSeq(cards)) {
        return GroupType::MixSeq;
    }
    return judgeSet(cards) ? GroupType::Set : GroupType::None;
}

int Melds::getPoint(int rank) const {
    if (isWildRank(rank)) {
        return 0;
    }
    return rank == Ace ? TopCardPoints : std::min(rank, TopCardPoints);
}

int Melds::getCardsPoint(const Group& cards) const {
    int points = 0;
    for (const Card& card : cards) {
        points += getPoint(card.cardValue);
    }
    return points;
}

int Melds::getAllCardsPoint(const Hand& hand) const {
    return getCardsPoint(flattened(hand));
}

int Melds::getScore(const Hand& hand, bool unlimited) const {
    int pureRuns = 0;
    int mixedRuns = 0;
    int purePoints = 0;
    int unmeldedPoints = 0;
    for (const Group& group : hand) {
        switch (judgeGroupType(group)) {
        case GroupType::PureSeq:
            ++pureRuns;
            purePoints += getCardsPoint(group);
            break;
        case GroupType::MixSeq: ++mixedRuns; break;
        case GroupType::Set: break;
        case GroupType::None: unmeldedPoints += getCardsPoint(group); break;
        }
    }
    // Until there are two runs, one of them pure, only pure runs are free. Take a pure 4-5-6 (15
    // points), a set of three 9s (27) and an odd 2 and king (12). With no other run the score is
    // 54 - 15 = 39; once a mixed run is added it is 12.
    const bool validBase = pureRuns > 0 && pureRuns + mixedRuns > 1;
    const int score = validBase ? unmeldedPoints : getAllCardsPoint(hand) - purePoints;
    return unlimited ? score : std::min(score, MaxScore);
}

bool Melds::compareMixCardsByValue(const Group& a, const Group& b) const {
    const int lead = getCardsPoint(a) - getCardsPoint(b);
    return lead != 0 ? lead > 0 : a.size() > b.size();
}

void Melds::sortBestFirst(Hand& groups) const {
    // Groups equal in both points and length keep the order in which they were found, as `sortBy`
    // is stable.
    sortBy(groups, [this](const Group& a, const Group& b) { return compareMixCardsByValue(a, b); });
}

} // namespace zandrel::rummy::arrange
