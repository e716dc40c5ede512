/*
 * Melds odd cards in passes. Each pass first reshapes the runs already made, then finds and values
 * run and set candidates by what would be left over, and finally commits one of them or places
 * wild cards instead. Valuing only stages the cards borrowed from other runs, so the borrowing is
 * worked out again on commit. What a pass prefers depends on whether the hand already has two
 * runs, because sets are worth nothing before that.
 */
#include "games/rummy/arrange/PassLoop.h"

#include "games/rummy/arrange/Borrowing.h"
#include "games/rummy/arrange/Finders.h"
#include "games/rummy/arrange/Splitting.h"
#include "games/rummy/arrange/Valuation.h"
#include "games/rummy/arrange/WildPlacement.h"

namespace zandrel::rummy::arrange {

namespace {

/// A pass that saves no points counts twice.
constexpr int MaxPasses = 4;
/// The length from which a pure run makes two runs: by itself, and with a wild card.
constexpr std::size_t HalvableRun = 6;
// Six cards cut into 3 and 3. Five cut into 3 and 2, and a wild card brings the 2 up to
// `MinMeldSize`.
constexpr std::size_t CuttableRun = 5;

/// Makes a second run of the first where the odd cards promise none, and frees needless wild cards.
void regroup(Arrangement& state) {
    Group naturals = state.oddNaturals();
    const bool oddPureRun = !bestPureSeq(state, naturals).empty();
    const bool oddNearRun = !sortMixSeq(state.melds, naturals, ManyCandidates).empty();
    // A lambda, because the wild cards are read anew at the second use, after the first step may
    // have changed the state.
    const auto nothingToMeld = [&] { return !oddPureRun && state.wildCards.empty(); };

    if (state.runCount() == 1 && state.lastPureRunSize() > MinMeldSize && (!oddNearRun || nothingToMeld())) {
        resetSameCardsToPureCards(state, !oddNearRun);
    }
    // The length is read after the step above, which works on the pure runs and may have changed
    // it.
    const bool mustCut = !oddNearRun && state.lastPureRunSize() >= CuttableRun;
    if (state.runCount() < 2 && (mustCut || nothingToMeld())) {
        splitPureSeq(state, mustCut && state.wildCardNum() == 1);
    }
    // Sorting by length puts the longest pure run at the back, where the call below takes it from.
    sortBy(state.pureCards, compareByLength);
    if (!state.pureCards.empty() && (state.runCount() >= 2 || oddNearRun)) {
        state.removeNeedLessWildCards(state.pureCards.back(), true);
    }
}

/// Finds and values the candidates of one pass.
class Chooser {
public:
    // The run count is taken once, before valuing, because `restAfterRun` puts candidates among
    // the pure runs for a while.
    explicit Chooser(Arrangement& state) : state_(state), runsAtStart_(state.runCount()) {}

    Choice bestRun() {
        Group pool = state_.curCards;
        Choice best;
        // Without wild cards a pure run in hand is the first choice. Near-runs are then tried only
        // if there is none, as they can be played only if other cards complete them.
        if (state_.wildCards.empty()) {
            best.considered = sortPureSeq(state_, pool, ManyCandidates);
        }
        if (best.considered.empty()) {
            best.considered = sortMixSeq(state_.melds, pool, ManyCandidates);
        }
        for (Group& candidate : best.considered) {
            // With several candidates the leftover is rebuilt from the odd cards, so that it still
            // holds the cards of the rival candidates.
            Group leftover = best.considered.size() == 1 ? pool : without(state_.curCards, candidate);
            bool pure = !resetMixSeqCards(state_, candidate, Borrow::Stage).empty() || isPureSeq(candidate);
            // A run that is pure already is lengthened with odd cards only while wild cards
            // remain. The call may change both `candidate` and `leftover`, so purity is tested
            // again.
            if (!pure || !state_.wildCards.empty()) {
                resetMixSeqWithOddCards(state_.melds, candidate, leftover);
                pure = isPureSeq(candidate);
            }
            // A run that is not complete needs a wild card to be played. This also ensures that
            // `restAfterRun` has one to take from the back of the list.
            if (pure || !state_.wildCards.empty()) {
                offer(best, candidate, pure, leftover, restAfterRun(candidate, pure, leftover));
            }
        }
        return best;
    }

    Choice bestSet() {
        Group pool = state_.curCards;
        Choice best;
        best.considered = sortSet(state_, pool, ManyCandidates);
        for (const Group& candidate : best.considered) {
            const Group leftover = best.considered.size() == 1 ? pool : without(state_.curCards, candidate);
            const bool complete =
                !completeSet(state_, candidate, Borrow::Stage).empty() || state_.melds.judgeSet(candidate);
            if (complete || !state_.wildCards.empty()) {
                // The last argument tells whether the hand would still lack two runs afterwards. A
                // set adds no run, so the test is `< 2`; a run adds one, so `restAfterRun` tests
                // for 0 instead.
                offer(best, candidate, complete, leftover,
                      sortSeqOrSetByValue(state_, leftover, wildsAfter(complete), sortNum(), {}, runsAtStart_ < 2));
            }
        }
        return best;
    }

private:
    int sortNum() const { return runsAtStart_ < 2 ? 2 : 1; }
    // An incomplete candidate uses up one wild card.
    int wildsAfter(bool complete) const { return state_.wildCardNum() - (complete ? 0 : 1); }

    /// A candidate long enough to lend a card stands among the pure runs while it is valued.
    Group restAfterRun(const Group& candidate, bool pure, const Group& leftover) {
        // A wild card can make the run pure by standing for itself: if 7 is the wild rank, 5-6-8
        // with the 7 of that suit is a pure run of four and can spare a card.
        const Group lender = pure ? candidate : joined(candidate, {state_.wildCards.back()});
        const auto value = [&] {
            return sortSeqOrSetByValue(state_, leftover, wildsAfter(pure), sortNum(), candidate, runsAtStart_ == 0);
        };
        if (!canSpareCard(lender) || !(pure || isPureSeq(lender))) {
            return value();
        }
        // The lender is there only for the valuation, so the pure runs are put back as they were
        // before returning.
        Hand remembered = state_.pureCards;
        state_.pureCards.push_back(lender);
        Group rest = value();
        state_.pureCards = std::move(remembered);
        // A finder may have refreshed meanwhile, and so counted the candidate's cards as melded.
        state_.removeSortCards();
        return rest;
    }

    void offer(Choice& best, const Group& candidate, bool complete, const Group& leftover, Group rest) const {
        state_.melds.removeWildCards(rest);
        // When a card must be thrown, a single card left over costs nothing, since it can be the
        // discard: a lone king gives 0. Wild cards are taken out first and so do not count as
        // cards left.
        const int value = state_.mustDiscard() && rest.size() <= 1 ? 0 : state_.melds.getCardsPoint(rest);
        // Fewer cards left break a tie in points. If that is equal too, the earlier candidate
        // stays, so the order of the finders' results matters.
        if (value < best.value || (value == best.value && rest.size() < best.restSize)) {
            best.cards = candidate;
            best.value = value;
            best.restSize = rest.size();
            best.complete = complete;
            best.leftover = state_.melds.naturals(leftover);
        }
    }

    Arrangement& state_;
    const std::size_t runsAtStart_;
};

bool setBeatsRun(const Choice& run, const Choice& set) {
    // If both leave 0 points the run wins. At equal points above 0, the smaller rest decides, and
    // after that a complete set beats a run that needs a wild card.
    if (run.value != set.value || run.value == 0) {
        return set.value < run.value;
    }
    return run.restSize != set.restSize ? set.restSize < run.restSize : set.complete && !run.complete;
}

void commitRun(Arrangement& state, const Choice& run) {
    if (run.exists()) {
        // Valuing only staged the borrowing, so it is applied here. An empty result means that
        // nothing was lent, and the candidate is melded as it stands.
        const Group extended = resetMixSeqCards(state, run.cards, Borrow::Apply);
        state.seqWithWildCard(state.curCards, {extended.empty() ? run.cards : extended}, MeldKind::Run);
    }
}

/// The candidate with the cards that runs lend it now; the shortened runs are staged for `commitSet`.
Group borrowAgain(Arrangement& state, const Choice& set) {
    const Group completed = completeSet(state, set.cards, Borrow::Stage);
    return completed.empty() ? set.cards : completed;
}

void commitSet(Arrangement& state, const Group& set) {
    // The staged runs must be those of the `borrowAgain` call that gave this set, and they are
    // taken over before the set is melded.
    state.copyTempCards();
    state.seqWithWildCard(state.curCards, {set}, MeldKind::Set);
}

/// Whether a hand that still lacks its second run can hope for one after it has committed the set.
bool setLeavesRun(Arrangement& state, const Choice& set, int spareWilds) {
    // `spareWilds` is the count before the set is melded, and an incomplete set takes one of them.
    const int wilds = spareWilds - (set.complete ? 0 : 1);
    const bool pureRunLeft = !set.complete && !bestPureSeq(state, set.leftover).empty();
    Group left = set.leftover;
    const Group nearRun = firstOf(sortMixSeq(state.melds, left, 1));
    // Any natural card makes a run with two wild cards. A near-run needs only one, or none if it
    // is already pure.
    const bool oddCardsMakeRun = nearRun.empty() ? wilds > 1 && !left.empty() : wilds > 0 || isPureSeq(nearRun);
    if (oddCardsMakeRun || state.lastPureRunSize() >= HalvableRun) {
        return true;
    }
    // With the set complete, a wild card may still be free to help cut a run of five. Otherwise
    // the hope rests on a pure run in the leftover or on a staged run long enough to halve.
    if (set.complete) {
        return wilds > 0 && state.lastPureRunSize() >= CuttableRun;
    }
    return pureRunLeft || (!state.tempPureCards.empty() && state.tempPureCards.back().size() >= HalvableRun);
}

void placeWildCards(Arrangement& state, int depth) {
    setMultiWildCards(state, {.sortWithSeq = false, .limitLength = 1, .depth = depth});
}

/// The set is the better candidate, but counts for nothing until the hand has two runs.
void commitBeforeSecondRun(Arrangement& state, const Choice& run, const Choice& set, bool wildsToOddCards, int depth) {
    const int wilds = state.wildCardNum();
    const Group cards = borrowAgain(state, set);
    if (run.exists()) {
        if (wildsToOddCards && !set.complete) {
            placeWildCards(state, depth);
        } else if (setLeavesRun(state, set, wilds)) {
            // The set goes first only if a second run can still follow. If not, the run is
            // committed although it was valued worse.
            commitSet(state, cards);
        } else {
            commitRun(state, run);
        }
    } else if (wildsToOddCards || (!set.complete && wilds == 2 && !state.pureCards.empty())) {
        placeWildCards(state, depth);
    } else {
        // With one wild card and a pure run that can spare a card, a single card is tried with the
        // runs first. The set is committed if that is not tried or does not succeed.
        const bool trySingle = wilds == 1 && !set.complete && state.lastPureRunSize() > MinMeldSize;
        if (!trySingle || !resetSingleCardWithSeqs(state)) {
            commitSet(state, cards);
        }
    }
}

void commit(Arrangement& state, const Choice& run, const Choice& set, int depth) {
    // Both questions are settled before anything is committed, as the branches below change the
    // state they depend on.
    const bool canSetOddCardsWithWildCards = isNeedSetOddCardWithWildCards(state, run, set);
    const bool setWins = setBeatsRun(run, set);
    if (state.runCount() < 2 && setWins) {
        commitBeforeSecondRun(state, run, set, canSetOddCardsWithWildCards, depth);
    } else if (canSetOddCardsWithWildCards) {
        placeWildCards(state, depth);
    } else if (state.runCount() < 2) {
        commitRun(state, run);
    } else if (const Group cards = borrowAgain(state, set); setWins) {
        commitSet(state, cards);
    } else {
        commitRun(state, run);
    }
}

} // namespace

void compareValueSortSeqOrSet(Arrangement& state, int depth) {
    if (state.curCards.empty()) {
        return;
    }
    state.wildCards = state.melds.wilds(state.curCards);
    // Two passes that save nothing end the loop, as do four that each save points.
    for (int passes = 0; passes < MaxPasses;) {
        const int pointsBefore = state.melds.getCardsPoint(state.curCards);
        regroup(state);
        // Made anew after `regroup`, which can change the number of runs that the chooser
        // remembers.
        Chooser chooser(state);
        const Choice run = chooser.bestRun();
        const Choice set = chooser.bestSet();
        commit(state, run, set, depth);

        // Neither candidate could stand without a wild card and none is left, so another pass is
        // not tried.
        const bool outOfWilds = !run.complete && !set.complete && state.wildCards.empty();
        if (state.curCards.size() < MinMeldSize || (!run.exists() && !set.exists()) || outOfWilds) {
            return;
        }
        passes += state.melds.getCardsPoint(state.curCards) == pointsBefore ? 2 : 1;
    }
}

} // namespace zandrel::rummy::arrange
