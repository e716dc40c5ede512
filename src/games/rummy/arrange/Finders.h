#pragma once

#include "games/rummy/arrange/Arrangement.h"

namespace zandrel::rummy::arrange {

// A finder sorts the list that it is given, takes the cards of its results out of it, and returns at most `limit`
// results, best first. Give it a copy, never one of the arrangement's own lists.

/// The limit of a caller that wants to weigh every candidate.
inline constexpr std::size_t ManyCandidates = 10;

/// Pure runs in run order, without needless wild cards at their ends. May refresh the arrangement.
Hand sortPureSeq(Arrangement& state, Group& cards, std::size_t limit);
/// The best pure run among the cards, if any.
Group bestPureSeq(Arrangement& state, Group cards);

/// Near-runs in ascending order: two or more natural cards of one suit with at most one rank missing.
Hand sortMixSeq(const Melds& melds, Group& cards, std::size_t limit);
/// Commits the best near-runs of the odd cards, as far as the spare wild cards last.
void commitMixSeq(Arrangement& state, std::size_t limit);

/// Sets and near-sets of natural cards. Also tidies the arrangement's mixed runs.
Hand sortSet(Arrangement& state, Group& cards, std::size_t limit);
/// Turns mixed runs into pure ones where they can do without their wild card.
void resetPureCards(Arrangement& state);

/// Moves odd cards onto the ends of an ascending run candidate, leaving at most one gap. The odd cards also lose
/// their wild cards.
void resetMixSeqWithOddCards(const Melds& melds, Group& candidate, Group& oddCards);

/// The best two natural cards that two wild cards make a run of; they leave `cards`.
Group sortSeqWithMultiWildCards(const Melds& melds, Group& cards);
/// The mixed run `seq` with the natural card that one more wild card would join to it, which leaves `cards`; or
/// nothing.
Group sortSeqWithMultiWildCards(const Melds& melds, Group& cards, Group seq);

} // namespace zandrel::rummy::arrange
