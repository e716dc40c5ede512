#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

// Steps that let a candidate take an end card of a run that can spare one.

/// Whether the shortened runs replace the arrangement's own, or only wait for `copyTempCards`.
enum class Borrow { Stage, Apply };

/// The gap-free ascending candidate with the end card of a pure run that makes it pure, or nothing.
Group resetMixSeqCards(Arrangement& state, const Group& candidate, Borrow mode);

/// Moves end cards of runs into the near-sets. Those that are then sets leave the list and are returned. Does
/// nothing when the hand's only run might be needed for a second one.
Hand resetSetCards(Arrangement& state, Hand& nearSets, Borrow mode);
/// The same for one near-set: the set that it becomes, or nothing.
Group completeSet(Arrangement& state, Group nearSet, Borrow mode);

/// Melds one odd card with a spare wild card and a run's end card. True if it did.
bool resetSingleCardWithSeqs(Arrangement& state);

/// Makes a mixed run of the two cards and an end card of the last pure run. True if it did; the caller refreshes.
bool resetSingleCardWithMixSeqs(Arrangement& state, Card natural, Card wild);

} // namespace zandrel::rummy::arrange
