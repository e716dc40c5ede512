#pragma once

#include "games/rummy/arrange/Arrangement.h"
#include "games/rummy/arrange/SelectLogic.h"

namespace zandrel::rummy::arrange {

/// The groups to show: the melds, near-runs, near-sets, the other odd cards, the jokers, and `discard` (one of the
/// odd cards) alone at the end. There may be more than a table has places for.
Hand layOut(Arrangement& state, const std::optional<Card>& discard);

/// What the chooser would throw from `view`, the melds followed by the odd cards as one group. Nothing unless the
/// hand has drawn and still scores.
std::optional<Card> getBestOutCardAfterSort(const Melds& melds, const Hand& view, const SelectLogic& chooser);

/// Whether the hands are grouped differently. Both copies of a card are alike, and so are all wild cards; a hand
/// without groups differs from none.
bool compareCardsIsChange(const Melds& melds, const Hand& cardsA, const Hand& cardsB);
/// The same, whatever the places of the wild cards.
bool isChangeAfterRemoveWildCards(const Melds& melds, Hand cardsA, Hand cardsB);

} // namespace zandrel::rummy::arrange
