#pragma once

#include "games/rummy/rules/Cards.h"

#include <array>
#include <span>

// A group block is how a grouping travels: each group's cards followed by a zero, then zeros to its end.
namespace zandrel::rummy {

inline constexpr std::size_t groupSlots = 6;
inline constexpr std::size_t shortestMeld = 3;
inline constexpr std::size_t cardsBetweenTurns = 13;
inline constexpr std::size_t cardsAfterDraw = 14;

using Groups = std::array<CardList, groupSlots>;

/// The server's grouping of the own hand.
struct ServerGrouping {
    CardList cbFinishCard;        ///< A group block.
    CardByte cbLastCard = noCard; ///< The card to raise.
};

/// Empty groups close up, except that a leading zero leaves the first slot empty. Groups past the sixth join it.
Groups readGroupBlock(std::span<const CardByte> block);
/// Every slot in its place, an empty one as a lone zero: the form of a discard.
CardList slotBlock(const Groups& groups);
/// The groups that hold cards, a zero for each that does not, and one more: the form of a show and a declaration.
CardList packedBlock(const Groups& groups);

/// Whether both hold the same cards, however they are grouped.
bool holdSameCards(const Groups& a, const Groups& b);

} // namespace zandrel::rummy
