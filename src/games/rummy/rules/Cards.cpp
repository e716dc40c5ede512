/*
 * Names a card by looking up its two nibbles in short strings.
 */
#include "games/rummy/rules/Cards.h"

#include <string_view>

namespace zandrel::rummy {

std::string cardName(CardByte card) {
    constexpr std::string_view values = "A23456789TJQK";
    constexpr std::string_view suits = "DCHS";
    // Comes first because a value of 0 would index before the start of `values`.
    if (!isCard(card)) {
        return "back";
    }
    return isPrintedJoker(card) ? "JK" : std::string{values[card % 16 - 1], suits[card / 16]};
}

} // namespace zandrel::rummy
