#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

struct Placement {
    bool sortWithSeq = true; ///< Whether runs are completed, extended and split first.
    int limitLength = 10;    ///< The most extensions and two-wild groups.
    int depth = 0;           ///< The placements that this one runs within.
};

/// Places the spare wild cards: one to a near-run or to a mixed run's extension, two to a distant pair or to the
/// highest odd card. Runs the pass loop again if it splits a run.
void setMultiWildCards(Arrangement& state, Placement placement = {});

} // namespace zandrel::rummy::arrange
