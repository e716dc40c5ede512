/*
 * Picks a discard by sorting the natural cards it is given and taking the highest, where an ace
 * outranks the rest.
 */
#include "games/rummy/arrange/SelectLogic.h"

#include "games/rummy/arrange/Valuation.h"

namespace zandrel::rummy::arrange {

namespace {

std::optional<Card> costliest(Group naturals) {
    sortBy(naturals, compareByValue);
    // takeHighest reads the front card, so an empty group has to be answered first.
    return naturals.empty() ? std::nullopt : std::optional(takeHighest(naturals));
}

} // namespace

std::optional<Card> SelectLogic::getBestOutCard(const Group& invalidCards) const {
    return costliest(invalidCards);
}

std::optional<Card> SelectLogic::getBestOutCardWithNoInvaliaCard(const Positions&, const Positions&, const Positions&,
                                                                 const Hand& groups, int wildRank) const {
    // Only the last group is searched; the positions play no part here.
    return groups.empty() ? std::nullopt : costliest(Melds(wildRank).naturals(groups.back()));
}

} // namespace zandrel::rummy::arrange
