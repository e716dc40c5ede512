#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::rummy {

/// The suit in the high nibble (diamonds, clubs, hearts, spades, jokers) and the value in the low one.
using CardByte = std::uint8_t;
using CardList = std::vector<CardByte>;

inline constexpr CardByte noCard = 0;
inline constexpr CardByte blackJoker = 0x4E;
inline constexpr CardByte redJoker = 0x4F;

constexpr bool isPrintedJoker(CardByte card) {
    return card == blackJoker || card == redJoker;
}

/// One of the 52 cards or a printed joker.
constexpr bool isCard(CardByte card) {
    const int value = card % 16;
    return isPrintedJoker(card) || (card < 0x40 && value >= 1 && value <= 13);
}

/// "7H", "TS" or "JK"; "back" for a byte that is no card.
std::string cardName(CardByte card);

} // namespace zandrel::rummy
