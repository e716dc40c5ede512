#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

/// The best run candidate or the best set candidate of a pass.
struct Choice {
    Group cards;              ///< Empty when there is none.
    int value = MaxScore;     ///< The points that would stay odd after it and a short greedy continuation.
    std::size_t restSize = 0; ///< The natural cards that would.
    bool complete = false;    ///< Whether it is a meld without a wild card.
    Group leftover;           ///< The natural odd cards outside it.
    Hand considered;          ///< All the candidates of its kind, in the finder's order.

    bool exists() const { return !cards.empty(); }
};

/// The cards of `oddCards` that stay odd after up to `sortNum` greedy melds with `wildCardNum` wild cards to spend.
/// `seq` is the run candidate being valued, if any. With `preSortSeq` nothing counts unless a run comes of it.
/// Commits nothing, but may tidy the mixed runs and stage a borrowing.
Group sortSeqOrSetByValue(Arrangement& state, Group oddCards, int wildCardNum, int sortNum, const Group& seq,
                          bool preSortSeq);

/// Whether two spare wild cards save more with the highest odd cards than with the pass's candidates.
bool isNeedSetOddCardWithWildCards(const Arrangement& state, const Choice& run, const Choice& set);

/// Takes the card that a drawn hand would throw out of cards in compareByValue order: an ace, else the highest.
Card takeHighest(Group& cards);

} // namespace zandrel::rummy::arrange
