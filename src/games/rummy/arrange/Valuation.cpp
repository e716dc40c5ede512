/*
 * Estimates what a choice of melds would leave odd, without committing it. sortSeqOrSetByValue
 * plays ahead greedily: each turn prices one run and one set from the same remaining cards, keeps
 * one of the two steps and goes on from there. isNeedSetOddCardWithWildCards sets the points that
 * the pass's candidates would save against those of the highest odd card or a distant pair, to
 * decide where two wild cards do more good.
 */
#include "games/rummy/arrange/Valuation.h"

#include "games/rummy/arrange/Borrowing.h"
#include "games/rummy/arrange/Finders.h"

namespace zandrel::rummy::arrange {

namespace {

/// What one greedy meld would save and leave.
struct Step {
    Group remaining;
    int wilds = 0; ///< May fall below zero.
    int value = 0;
};

Step greedyRun(Arrangement& state, Step step) {
    const Melds& melds = state.melds;
    Group run;
    if (step.wilds <= 0) {
        run = firstOf(sortPureSeq(state, step.remaining, 1));
    } else if (run = firstOf(sortMixSeq(melds, step.remaining, 1)); !run.empty()) {
        step.wilds -= isPureSeq(run) ? 0 : 1;
    } else {
        run = sortSeqWithMultiWildCards(melds, step.remaining);
        // With no near-run and no distant pair, two wild cards can still make a run with the last
        // card in value order.
        if (run.empty() && step.wilds > 1 && !step.remaining.empty()) {
            sortBy(step.remaining, compareByValue);
            run = {step.remaining.back()};
            step.remaining.pop_back();
        }
        // Such a run costs two wild cards. With 1 left the count becomes -1, which the next turn
        // treats as none.
        step.wilds -= run.empty() ? 0 : 2;
    }
    step.value = melds.getCardsPoint(run);
    return step;
}

bool runEndCompletesPair(const Group& seq, const Group& pair) {
    if (pair.size() != 2 || seq.size() < MinMeldSize) {
        return false;
    }
    const int rank = pair.front().cardValue;
    const int suit = seq.front().cardType;
    // With a run 6 7 8, a pair of 8s in other suits can be completed by the run's own 8; a pair of
    // 7s cannot, as 7 is not at an end.
    return pair[0].cardType != suit && pair[1].cardType != suit &&
           (rank == seq.front().cardValue || rank == seq.back().cardValue);
}

Step greedySet(Arrangement& state, Step step, const Group& seq) {
    Group set = firstOf(sortSet(state, step.remaining, 1));
    if (Group completed = completeSet(state, set, Borrow::Stage); !completed.empty()) {
        set = std::move(completed);
    }
    const bool complete = state.melds.judgeSet(set) || runEndCompletesPair(seq, set);
    step.value = complete || step.wilds >= 1 ? state.melds.getCardsPoint(set) : 0;
    // At zero this gives -1, but the value is then 0 and sortSeqOrSetByValue does not take the
    // step.
    step.wilds -= complete ? 0 : 1;
    return step;
}

bool leavesRun(const Melds& melds, Step step) {
    const Group nearRun = firstOf(sortMixSeq(melds, step.remaining, 1));
    // A near-run is enough while wild cards remain; without one it must already be pure.
    return !nearRun.empty() && (step.wilds > 0 || isPureSeq(nearRun));
}

int pointsOfFirst(const Melds& melds, const Hand& candidates, std::size_t count) {
    int points = 0;
    for (std::size_t at = 0; at < std::min(count, candidates.size()); ++at) {
        points += melds.getCardsPoint(candidates[at]);
    }
    return points;
}

/// The points that two wild cards would save if they completed candidates.
int candidatesWorth(const Arrangement& state, const Choice& run, const Choice& set) {
    const Melds& melds = state.melds;
    const int runWorth = run.complete ? 0 : melds.getCardsPoint(run.cards);
    const int setWorth = set.complete ? 0 : melds.getCardsPoint(set.cards);
    const int twoRuns = pointsOfFirst(melds, run.considered, 2);
    const int twoSets = pointsOfFirst(melds, set.considered, 2);
    const bool severalRuns = run.considered.size() >= 2;
    const bool setsCount = state.runCount() >= 2;

    if (shareCard(run.cards, set.cards)) {
        if (!setsCount) {
            return severalRuns ? twoRuns : runWorth;
        }
        // Worths of 8 and 6 count as 8, not 14, because the shared card can lie in only one of the
        // two melds.
        int worth = std::max(runWorth, setWorth);
        if (worth < TopCardPoints && severalRuns) {
            worth = twoRuns;
        }
        return worth < TopCardPoints && set.considered.size() >= 2 ? std::max(worth, twoSets) : worth;
    }
    if (runWorth + setWorth >= TopCardPoints) {
        return runWorth + setWorth;
    }
    if (!run.considered.empty()) {
        return severalRuns ? twoRuns : twoRuns + pointsOfFirst(melds, set.considered, 1);
    }
    return setsCount ? twoSets : runWorth + setWorth;
}

} // namespace

Group sortSeqOrSetByValue(Arrangement& state, Group oddCards, int wildCardNum, int sortNum, const Group& seq,
                          bool preSortSeq) {
    if (oddCards.size() < 2) {
        return oddCards;
    }
    state.melds.removeWildCards(oddCards);
    Step current{oddCards, std::max(wildCardNum, 0)};
    bool last = false;
    for (int done = 0; done < sortNum && !last; ++done) {
        // A single card still gets one turn, since greedyRun can join it with two wild cards;
        // after that the loop ends.
        last = current.remaining.size() < 2;
        Step run = greedyRun(state, current);
        Step set = greedySet(state, current, seq);
        if (run.value == 0 && (set.value == 0 || preSortSeq)) {
            break;
        }
        // A tie goes to the set. While a run is still owed, though, the set must leave cards for
        // one.
        if (set.value >= run.value && (!preSortSeq || leavesRun(state.melds, set))) {
            current = std::move(set);
        } else {
            current = std::move(run);
            preSortSeq = false;
        }
    }
    const bool wildsMakeRun = current.wilds > 1 && !current.remaining.empty();
    // If no run came of it and the wild cards left cannot make one, the sets are void and all the
    // odd cards count.
    return preSortSeq && !wildsMakeRun ? oddCards : current.remaining;
}

bool isNeedSetOddCardWithWildCards(const Arrangement& state, const Choice& run, const Choice& set) {
    if ((!run.exists() && !set.exists()) || state.wildCardNum() < 2 || run.value == 0 || set.value == 0) {
        return false;
    }
    const int worth = candidatesWorth(state, run, set);
    Group odd = sorted(state.oddNaturals(), compareByValue);
    if (state.mustDiscard() && !odd.empty()) {
        // The thrown card leaves the hand anyway, so it must not attract the wild cards.
        takeHighest(odd);
    }
    if (worth >= TopCardPoints || odd.empty()) {
        return false;
    }
    const int top = state.melds.getPoint(odd.front().isAce() ? Ace : odd.back().cardValue);
    return top > worth || state.melds.getCardsPoint(sortSeqWithMultiWildCards(state.melds, odd)) > worth;
}

Card takeHighest(Group& cards) {
    // The group must hold a card, since front() on an empty one is undefined.
    const Card card = cards.front().isAce() ? cards.front() : cards.back();
    removeCard(cards, card);
    return card;
}

} // namespace zandrel::rummy::arrange
