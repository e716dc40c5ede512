#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

/// Melds the odd cards, one meld a pass and in at most four passes: each time the better of the best run candidate
/// and the best set candidate. `depth` counts the wild-card placements that this call runs within.
void compareValueSortSeqOrSet(Arrangement& state, int depth = 0);

} // namespace zandrel::rummy::arrange
