#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The server's own idea of cards. It shares nothing with the client's rules, so that each checks the other.
namespace zandrel::sandbox::rummy {

/// The suit in the high nibble, the value (ace 1 to king 13) in the low one.
using Card = std::uint8_t;
using Cards = std::vector<Card>;
using Groups = std::vector<Cards>;
using GroupBlock = std::array<std::uint8_t, 20>;

inline constexpr std::size_t handSize = 13;
inline constexpr std::size_t mostGroups = 6;

constexpr int valueOf(Card card) {
    return card & 0x0F;
}
constexpr int suitOf(Card card) {
    return card >> 4;
}
constexpr bool isJoker(Card card) {
    return suitOf(card) == 4;
}
/// `magic` is the card that was cut; a joker there makes the aces wild.
constexpr bool isWild(Card card, Card magic) {
    return isJoker(card) || valueOf(card) == (isJoker(magic) ? 1 : valueOf(magic));
}
int pointsOf(std::span<const Card> cards, Card magic);

/// Two packs and four jokers.
Cards fullDeck();
/// Removes one such card, the last; false when there is none.
bool removeCard(Cards& cards, Card card);
Cards flatten(const Groups& groups);
bool sameCards(Cards some, Cards others);

/// "7H", "TS", "AD"; the jokers are "J1" and "J2".
std::string nameOf(Card card);
std::string namesOf(std::span<const Card> cards);
/// Names parted by blanks. Throws std::invalid_argument for one that is no card's.
Cards parseCards(std::string_view names);

/// Each group followed by a 0 byte. Groups beyond the sixth join the sixth.
GroupBlock toBlock(const Groups& groups);
/// The groups of the first `cardCount` cards of a block, less the empty ones.
Groups fromBlock(std::span<const std::uint8_t> block, std::size_t cardCount = handSize);

} // namespace zandrel::sandbox::rummy
