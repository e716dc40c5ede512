#pragma once

#include <cstdint>

/// What a card's byte holds: 0x01 to 0x0D diamonds, 0x11 to 0x1D clubs, 0x21 to 0x2D hearts, 0x31 to 0x3D spades,
/// ace to king, 0x4E and 0x4F the printed jokers, 0x00 no card.
namespace zandrel::yl {

/// A card's value: 1 (ace) to 13 (king), 14 and 15 for the printed jokers, 0 for no card.
constexpr int POKER_VALUE(std::uint8_t card) {
    return card & 0x0F;
}

/// A card's high nibble, kept in place.
constexpr int POKER_COLOR(std::uint8_t card) {
    return card & 0xF0;
}

/// 0 diamonds, 1 clubs, 2 hearts, 3 spades, 4 printed jokers.
constexpr int CARD_COLOR(std::uint8_t card) {
    return card >> 4;
}

} // namespace zandrel::yl
