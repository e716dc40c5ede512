#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

/// Arranges all the cards from nothing and returns the score, which is not capped. The search is greedy: it does not
/// promise the lowest score.
int searchArrangement(Arrangement& state);

/// Starts the arrangement again from the one pure run that does best in a trial, if there is any.
void sortFirstPureCardsSet(Arrangement& state);

} // namespace zandrel::rummy::arrange
