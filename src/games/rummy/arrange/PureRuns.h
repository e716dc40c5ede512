#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

/// The walk behind `sortPureSeq`: the pure runs of cards in compareByType order, as it meets them.
Hand findPureRuns(Arrangement& state, const Group& cards);

} // namespace zandrel::rummy::arrange
