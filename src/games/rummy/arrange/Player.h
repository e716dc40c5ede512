#pragma once

#include "games/rummy/arrange/Melds.h"

#include <optional>

namespace zandrel::rummy::arrange {

/// What the arranger knows of the table.
struct Game {
    int wildCard = NoWildRank; ///< A rank, not a card code.
    bool sortCardEnd = false;  ///< Set by the arranger, cleared by the table.
};

/// One player's hand, and what the arranger remembers of it from call to call.
struct Player {
    Game* game = nullptr; ///< Not owned.
    Hand cards;           ///< The groups as they stand.
    Hand sortCards;       ///< The arrangement laid out; fit to show only after an arranging call.
    Hand seqOrSetCards;   ///< Its melds: pure runs, mixed runs, sets.
    Hand preSeqOrSetCards;
    std::optional<int> preOddCardsNum; ///< Odd count of the last accepted arrangement.
    int afterSortScore = MaxScore;     ///< Of the last full search; not capped.
    std::optional<Card> curTouchCard;  ///< The card just drawn.
    std::optional<Card> maxCard;       ///< The suggested discard.
};

} // namespace zandrel::rummy::arrange
