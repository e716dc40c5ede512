#pragma once

#include "games/rummy/rules/Cards.h"

#include <array>
#include <optional>
#include <span>

/// The card rules that the screen shows while the player arranges a hand. The server alone decides the outcome.
/// `magicCard` is the hand's wild card, or `noCard`. Positions count from 0.
namespace zandrel::rummy::GameLogic {

enum class Run { None, Pure, Mixed };
enum class SortType { Descending, Display };

/// Two packs, each followed by its two jokers.
CardList deck();

constexpr int GetCardValue(CardByte card) {
    return card % 16;
}
/// The suit, still in the high nibble.
constexpr int GetCardColor(CardByte card) {
    return card & 0xF0;
}
/// 0 to 3, and 4 for the jokers.
constexpr int getCardColor(CardByte card) {
    return card / 16;
}
constexpr CardByte MakeCardData(int value, int suitIndex) {
    return static_cast<CardByte>(suitIndex << 4 | value);
}
/// The rank: 2 to 13, the ace 14, the jokers 16 and 17.
int GetCardLogicValue(CardByte card);
/// 1 to 52, the jokers 53 and 54, and 55 for the back.
int GetCardIndex(std::optional<CardByte> card);
bool compareByValueFromLToS(CardByte a, CardByte b);

/// Whether the card has the wild value, which is the ace when a joker was turned up. Printed jokers never have it.
bool hasWildValue(CardByte card, CardByte magicCard);
/// Whether the card stands in for any other: it has the wild value or is a printed joker.
bool isWild(CardByte card, CardByte magicCard);

/// Also sorts `cards` from high to low, the order in which a group travels to the server.
Run isLine(CardList& cards, CardByte magicCard);
bool isSet(std::span<const CardByte> cards, CardByte magicCard);
/// The points of the natural cards.
int GetNodeScore(std::span<const CardByte> cards, CardByte magicCard);
/// By suit. For display each suit rises to its ace, and the wild cards and then the jokers follow.
void SortCardList(std::span<CardByte> cards, SortType type, CardByte magicCard);

/// Where the card first lies; 0 when it is not there.
std::size_t GetOneCardIndex(const CardList& cards, CardByte card);
/// Where the card belongs in a list that falls by rank, then by byte.
std::size_t GetAddIndex(const CardList& cards, CardByte card);
CardList AddOneCard(CardList cards, CardByte card, std::size_t position);
CardList RemoveOneCard(CardList cards, std::size_t position);
/// The rest of the hand; nothing when it does not hold all of `cards`.
std::optional<CardList> RemoveCard(std::span<const CardByte> cards, CardList hand);
/// From high to low.
void PaiXu(std::span<int> numbers);

struct RankBlocks {
    int count = 0;
    CardList cards;
};
/// The blocks of one to four neighbours of equal rank, by size less one; nothing when a block is larger.
std::optional<std::array<RankBlocks, 4>> AnalysebCardData(std::span<const CardByte> cards);

struct Distribution {
    struct OfValue {
        std::array<int, 5> bySuit{};
        int total = 0;
    };
    int cardCount = 0;
    std::array<OfValue, 15> byValue{}; ///< By value less one.
};
Distribution AnalysebDistributing(std::span<const CardByte> cards);

} // namespace zandrel::rummy::GameLogic
