/*
 * Judges and orders cards given as bytes, with no state of its own. isLine sorts a group, looks
 * for a pure run and only then lets wild cards fill gaps; isSet and GetNodeScore also set the wild
 * cards aside through naturalsOf. The deck holds two packs, so the same byte can turn up twice,
 * and the run and set checks reject such twins among the natural cards.
 */
#include "games/rummy/rules/GameLogic.h"

#include <algorithm>
#include <functional>

namespace zandrel::rummy::GameLogic {
namespace {

constexpr int aceValue = 1;
constexpr int kingValue = 13;
constexpr int aceRank = 14;
constexpr int suitCount = 4;
constexpr int topCardPoints = 10;

CardList naturalsOf(std::span<const CardByte> cards, CardByte magicCard) {
    CardList naturals;
    std::ranges::copy_if(cards, std::back_inserter(naturals), [&](CardByte card) { return !isWild(card, magicCard); });
    return naturals;
}

bool shareSuit(std::span<const CardByte> cards) {
    return std::ranges::all_of(cards, [&](CardByte card) { return GetCardColor(card) == GetCardColor(cards[0]); });
}

bool fallsFrom(int rank, std::span<const CardByte> cards) {
    return std::ranges::all_of(cards, [&](CardByte card) { return GetCardLogicValue(card) == rank--; });
}

// Needs at least one card, sorted by compareByValueFromLToS, which puts a leading ace first. In A
// 3 2 the ace is skipped and the rest must fall from 3, the size of the run; A K Q instead falls
// from 14.
bool isPureRun(std::span<const CardByte> sorted) {
    // Counted low, an ace leads at most up to the king: a fourteenth card would be a second ace at the top.
    const bool isAceLow = GetCardValue(sorted[0]) == aceValue && sorted.size() <= kingValue &&
                          fallsFrom(static_cast<int>(sorted.size()), sorted.subspan(1));
    return shareSuit(sorted) && (isAceLow || fallsFrom(GetCardLogicValue(sorted[0]), sorted));
}

/// For two or more cards of different ranks, from high to low.
int gapsBetween(const CardList& naturals) {
    const int count = static_cast<int>(naturals.size());
    const int highest = GetCardLogicValue(naturals.front());
    const int gaps = highest - GetCardLogicValue(naturals.back()) - count + 1;
    // An ace may also count as 1. A 4 3 gives 14 - 3 - 3 + 1 = 9 gaps with the ace high, but 4 - 3
    // = 1 with it low, the missing 2.
    return highest == aceRank ? std::min(gaps, GetCardLogicValue(naturals[1]) - count) : gaps;
}

std::pair<int, CardByte> rankThenByte(CardByte card) {
    return {GetCardLogicValue(card), card};
}

/// Not a strict order: a wild card moves on in every pass, and that decides how the wild cards lie among themselves.
void bubbleUp(std::span<CardByte> cards, CardByte magicCard) {
    // With 7D wild, 7D 5D 9D becomes 5D 9D 7D in the first pass and 5D 7D 9D in the second, so
    // wild cards need not end up last here; SortCardList gathers them afterwards.
    for (std::size_t pass = 1; pass < cards.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
            if (rankThenByte(cards[i]) > rankThenByte(cards[i + 1]) || hasWildValue(cards[i], magicCard)) {
                std::swap(cards[i], cards[i + 1]);
            }
        }
    }
}

} // namespace

CardList deck() {
    CardList cards;
    for (int pack = 0; pack < 2; ++pack) {
        for (int suit = 0; suit < suitCount; ++suit) {
            for (int value = aceValue; value <= kingValue; ++value) {
                cards.push_back(MakeCardData(value, suit));
            }
        }
        cards.push_back(blackJoker);
        cards.push_back(redJoker);
    }
    return cards;
}

int GetCardLogicValue(CardByte card) {
    const int value = GetCardValue(card);
    if (isPrintedJoker(card)) {
        return value + 2;
    }
    return value <= aceValue ? value + kingValue : value;
}

int GetCardIndex(std::optional<CardByte> card) {
    constexpr int naturalCards = suitCount * kingValue;
    if (!card) {
        return naturalCards + 3;
    }
    // 0x27 gives 2 * 13 + 7 = 33, and the black joker gives 52 + 14 - 13 = 53.
    return isPrintedJoker(*card) ? naturalCards + GetCardValue(*card) - kingValue
                                 : getCardColor(*card) * kingValue + GetCardValue(*card);
}

bool compareByValueFromLToS(CardByte a, CardByte b) {
    const auto key = [](CardByte card) {
        // The black joker and the aces share the value 14, and the joker's higher suit index puts
        // it first.
        return std::pair(GetCardValue(card) == aceValue ? aceRank : GetCardValue(card), getCardColor(card));
    };
    return key(a) > key(b);
}

bool hasWildValue(CardByte card, CardByte magicCard) {
    // A `magicCard` of noCard has the value 0, which no real card has, so then nothing matches.
    return card != noCard && GetCardValue(card) == (isPrintedJoker(magicCard) ? aceValue : GetCardValue(magicCard));
}

bool isWild(CardByte card, CardByte magicCard) {
    return isPrintedJoker(card) || hasWildValue(card, magicCard);
}

Run isLine(CardList& cards, CardByte magicCard) {
    if (cards.empty()) {
        return Run::None;
    }
    std::ranges::sort(cards, compareByValueFromLToS);
    // Tested before wild cards are set aside, so one that lies in its own place keeps the run
    // pure: 9H 8H 7H is pure even when eights are wild.
    if (isPureRun(cards)) {
        return Run::Pure;
    }
    const auto naturals = naturalsOf(cards, magicCard);
    if (naturals.size() < 2) {
        return Run::Mixed;
    }
    if (!shareSuit(naturals) || std::ranges::adjacent_find(naturals) != naturals.end()) {
        return Run::None;
    }
    // Spare wild cards can extend the ends. 9H 6H has 9 - 6 - 2 + 1 = 2 gaps, so one wild card is
    // too few and two are enough.
    return static_cast<int>(cards.size() - naturals.size()) >= gapsBetween(naturals) ? Run::Mixed : Run::None;
}

bool isSet(std::span<const CardByte> cards, CardByte magicCard) {
    auto naturals = naturalsOf(cards, magicCard);
    if (cards.size() < 3 || cards.size() > suitCount || naturals.size() < 2) {
        return false;
    }
    // Sorting by byte brings twins together. The naturals must share a value and differ in suit,
    // so a twin from the other pack spoils the set.
    std::ranges::sort(naturals);
    return std::ranges::adjacent_find(naturals, [](CardByte a, CardByte b) {
               return a == b || GetCardValue(a) != GetCardValue(b);
           }) == naturals.end();
}

int GetNodeScore(std::span<const CardByte> cards, CardByte magicCard) {
    int points = 0;
    for (const auto card : naturalsOf(cards, magicCard)) {
        // The cap brings the ace, king, queen and jack to 10: A K 5 with a joker makes 25.
        points += std::min(GetCardLogicValue(card), topCardPoints);
    }
    return points;
}

void SortCardList(std::span<CardByte> cards, SortType type, CardByte magicCard) {
    if (type == SortType::Descending) {
        std::ranges::sort(cards, std::greater(), rankThenByte);
        // Has to be stable, so that each suit keeps the falling order just made.
        std::ranges::stable_sort(cards, {}, getCardColor);
        return;
    }
    bubbleUp(cards, magicCard);
    std::ranges::stable_sort(cards, {}, [&](CardByte card) {
        return isPrintedJoker(card) ? suitCount + 1 : hasWildValue(card, magicCard) ? suitCount : getCardColor(card);
    });
}

std::size_t GetOneCardIndex(const CardList& cards, CardByte card) {
    const auto found = std::ranges::find(cards, card);
    return found == cards.end() ? 0 : static_cast<std::size_t>(found - cards.begin());
}

std::size_t GetAddIndex(const CardList& cards, CardByte card) {
    // A twin is not lower, so the new card goes behind it; when nothing is lower, the index is the
    // list's size.
    const auto lower = std::ranges::find_if(cards, [&](CardByte at) { return rankThenByte(at) < rankThenByte(card); });
    return static_cast<std::size_t>(lower - cards.begin());
}

CardList AddOneCard(CardList cards, CardByte card, std::size_t position) {
    cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(std::min(position, cards.size())), card);
    return cards;
}

CardList RemoveOneCard(CardList cards, std::size_t position) {
    if (position < cards.size()) {
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(position));
    }
    return cards;
}

std::optional<CardList> RemoveCard(std::span<const CardByte> cards, CardList hand) {
    for (const auto card : cards) {
        const auto found = std::ranges::find(hand, card);
        if (found == hand.end()) {
            return std::nullopt;
        }
        // Erases one copy at a time, so asking for twins needs both of them in the hand.
        hand.erase(found);
    }
    std::erase(hand, noCard);
    return hand;
}

void PaiXu(std::span<int> numbers) {
    std::ranges::sort(numbers, std::greater());
}

// Joins only neighbours, so equal ranks must lie together to count as one block: 9 9 7 5 5 5
// yields one block each of two, one and three cards.
std::optional<std::array<RankBlocks, 4>> AnalysebCardData(std::span<const CardByte> cards) {
    std::array<RankBlocks, 4> bySize;
    for (auto first = cards.begin(); first != cards.end();) {
        const auto last = std::find_if(
            first, cards.end(), [&](CardByte card) { return GetCardLogicValue(card) != GetCardLogicValue(*first); });
        const auto size = static_cast<std::size_t>(last - first);
        if (size > bySize.size()) {
            return std::nullopt;
        }
        auto& blocks = bySize[size - 1];
        ++blocks.count;
        std::copy(first, last, std::back_inserter(blocks.cards));
        first = last;
    }
    return bySize;
}

Distribution AnalysebDistributing(std::span<const CardByte> cards) {
    Distribution distribution;
    for (const auto card : cards) {
        // A noCard byte has the value 0 and would index outside the table. Jokers have the values
        // 14 and 15 and the suit index 4, so they land in the last two rows and the last column.
        if (isCard(card)) {
            auto& row = distribution.byValue[static_cast<std::size_t>(GetCardValue(card) - 1)];
            ++row.bySuit[static_cast<std::size_t>(getCardColor(card))];
            ++row.total;
            ++distribution.cardCount;
        }
    }
    return distribution;
}

} // namespace zandrel::rummy::GameLogic
