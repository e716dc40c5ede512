#pragma once

#include "games/rummy/arrange/Melds.h"

namespace zandrel::rummy::arrange {

/// The walk behind `sortMixSeq`: the near-runs among the cards, suit by suit, each from its highest card down.
Hand findNearRuns(const Melds& melds, const Group& cards);

} // namespace zandrel::rummy::arrange
