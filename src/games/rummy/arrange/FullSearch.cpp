/*
 * Arranges a whole hand and returns a score, where lower is better and 0 is best. The choice of
 * the first pure run comes first, since the rest is built around it: with two or more candidates,
 * each is tried by arranging the entire hand with it. The trials run in the caller's arrangement
 * and overwrite its melds, so the search restarts from the winner and then melds the remaining
 * cards for real.
 */
#include "games/rummy/arrange/FullSearch.h"

#include "games/rummy/arrange/Finders.h"
#include "games/rummy/arrange/PassLoop.h"
#include "games/rummy/arrange/Valuation.h"
#include "games/rummy/arrange/WildPlacement.h"

#include <utility>

namespace zandrel::rummy::arrange {

namespace {

/// How a first pure run did in a trial arrangement.
struct Trial {
    Group run;
    int value = MaxScore;
    std::size_t count = DrawnHandSize; ///< Cards left odd; it settles ties.
};

void meldOddCards(Arrangement& state) {
    state.removeSortCards();
    compareValueSortSeqOrSet(state);
    setMultiWildCards(state);
}

Trial tryVariant(Arrangement& state, Group variant) {
    const Melds& melds = state.melds;
    state.restart({variant});
    state.removeNeedLessWildCards(state.pureCards.front(), true);
    // Read back after the trimming, so that the trial reports the run it was really valued with.
    variant = state.pureCards.front();
    compareValueSortSeqOrSet(state);
    meldOddCards(state);

    Group odd = sorted(state.oddNaturals(), compareByValue);
    if (!state.hasValidBase()) {
        // Without a valid base only the tried run is free, and the points of the other cards count
        // in full.
        return {variant, melds.getCardsPoint(state.allCards) - melds.getCardsPoint(variant), odd.size()};
    }
    if (state.mustDiscard() && odd.size() <= 1) {
        return {variant, 0, odd.size()};
    }
    if (state.mustDiscard()) {
        takeHighest(odd);
    }
    return {variant, melds.getCardsPoint(odd), odd.size()};
}

/// Tries a candidate whole and, if it can spare a card, without its head and without its tail.
Trial comparePureSeqsByOddCardsValue(Arrangement& state, const Group& candidate) {
    Trial best = tryVariant(state, candidate);
    if (!canSpareCard(candidate)) {
        return best;
    }
    for (const Card& end : {candidate.front(), candidate.back()}) {
        // A shorter form has to be strictly better, so equal values keep the whole candidate.
        if (Trial shorter = tryVariant(state, without(candidate, {end})); shorter.value < best.value) {
            best = std::move(shorter);
        }
    }
    best.count = state.allCards.size() - best.run.size();
    return best;
}

int score(const Arrangement& state) {
    const Melds& melds = state.melds;
    if (!state.hasValidBase()) {
        return melds.getCardsPoint(state.allCards) - melds.getAllCardsPoint(state.pureCards);
    }
    // A drawn hand with one natural odd card has an odd count of 0, and with none -1; both score
    // 0, as the throw uses up the last card.
    return state.mustDiscard() && state.oddCount() <= 0 ? 0 : melds.getCardsPoint(state.curCards);
}

} // namespace

void sortFirstPureCardsSet(Arrangement& state) {
    state.restart({});
    Group cards = state.allCards;
    const Hand candidates = sortPureSeq(state, cards, ManyCandidates);
    if (candidates.size() < 2) {
        state.restart(candidates);
        return;
    }
    Trial best;
    for (const Group& candidate : candidates) {
        Trial trial = comparePureSeqsByOddCardsValue(state, candidate);
        // The value decides first and the count breaks ties: 12 points with 3 cards beats 12 with
        // 5, but loses to 10 with 9.
        if (std::pair(trial.value, trial.count) < std::pair(best.value, best.count)) {
            best = std::move(trial);
        }
    }
    state.restart(best.run.empty() ? Hand{} : Hand{best.run});
}

int searchArrangement(Arrangement& state) {
    sortFirstPureCardsSet(state);
    if (!state.wildCards.empty()) {
        if (state.pureCards.empty()) {
            commitMixSeq(state, 2);
        }
        compareValueSortSeqOrSet(state);
    }
    meldOddCards(state);
    return score(state);
}

} // namespace zandrel::rummy::arrange
