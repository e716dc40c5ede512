#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

// Steps that make two runs of one. Only a final split (`finallySplit`) may spend a wild card on that.

/// Cuts each pure run where an odd card is the other copy of one of its cards, so that both parts have one.
void resetSameCardsToPureCards(Arrangement& state, bool finallySplit);

/// Frees a wild card from the longest pure run, halves it, or makes a mixed run of its tail. True when cards changed
/// places, which a plain halving does not count as.
bool splitPureSeq(Arrangement& state, bool finallySplit);

} // namespace zandrel::rummy::arrange
