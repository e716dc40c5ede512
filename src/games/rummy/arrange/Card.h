#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::rummy::arrange {

struct Player;

inline constexpr int Ace = 1;
inline constexpr int Jack = 11;
inline constexpr int Queen = 12;
inline constexpr int King = 13;
inline constexpr int HighAce = 14; ///< Where an ace stands after a king; no card has this rank.
inline constexpr int BlackJoker = 16;
inline constexpr int RedJoker = 17;
inline constexpr int SuitCount = 4;
inline constexpr int NoWildRank = 0;
inline constexpr int TopCardPoints = 10;

/// The arranger's card record. Its code is not the table's card byte: the suits are numbered the other way round,
/// and the two copies of a card have different codes.
struct Card {
    static constexpr int RankBits = 5;

    explicit Card(std::uint8_t code, const Player* owner = nullptr)
        : value(code), cardType((code >> RankBits) % SuitCount), cardValue(getCardValue(code)), player(owner) {}

    /// `suitField` is the suit type for the first deck, and the suit type plus 4 for the second.
    static constexpr std::uint8_t makeCardValue(int suitField, int rank) {
        return static_cast<std::uint8_t>(suitField << RankBits | rank);
    }
    static constexpr int getCardValue(std::uint8_t code) { return code & ((1 << RankBits) - 1); }
    static Card getCardFromValue(std::uint8_t code) { return Card(code); }

    /// Points under the wild rank of the owner's game.
    int getPoint() const;
    /// The suit's and the rank's parts of the dealing animation's skin name.
    std::string getCardTypeStr() const;
    std::string getCardValueStr() const;

    bool isAce() const { return cardValue == Ace; }
    bool isJoker() const { return cardValue >= BlackJoker; }
    /// True for the card itself and for its copy in the other deck.
    bool looksLike(const Card& other) const { return cardType == other.cardType && cardValue == other.cardValue; }
    /// The same physical card.
    bool operator==(const Card& other) const { return value == other.value; }

    std::uint8_t value;
    std::uint8_t cardType; ///< 0 spades, 1 hearts, 2 clubs, 3 diamonds.
    int cardValue;         ///< The rank.
    const Player* player;  ///< Not owned; may be null.
};

using Group = std::vector<Card>;
using Hand = std::vector<Group>;

} // namespace zandrel::rummy::arrange
