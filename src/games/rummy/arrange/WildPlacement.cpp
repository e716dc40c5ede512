/*
 * Places spare wild cards in runs, one or two at a time. setMultiWildCards first lets formRuns
 * make what needs at most one, then gives a Placer the rest: it extends or splits mixed runs and
 * tries twice to build a run around two wild cards. The Placer crosses cards off its own lists, so
 * state.curCards is out of date until removeSortCards. A later split may start the pass loop
 * again, one level deeper.
 */
#include "games/rummy/arrange/WildPlacement.h"

#include "games/rummy/arrange/Borrowing.h"
#include "games/rummy/arrange/Finders.h"
#include "games/rummy/arrange/PassLoop.h"
#include "games/rummy/arrange/Splitting.h"
#include "games/rummy/arrange/Valuation.h"

namespace zandrel::rummy::arrange {

namespace {

/// The placement and the pass loop call each other, and nothing else ensures that they stop.
constexpr int MaxDepth = 4;

/// Hands out the spare wild cards from lists of its own; the arrangement needs a refresh afterwards.
class Placer {
public:
    Placer(Arrangement& state, int limit)
        : state_(state), melds_(state.melds), wilds_(melds_.wilds(state.curCards)), naturals_(state.oddNaturals()),
          limit_(limit) {}

    void extendOrSplitRuns() {
        // The size is read anew each turn, so a run appended by split is visited too while wild
        // cards last.
        for (std::size_t at = 0; at < state_.mixCards.size() && !wilds_.empty(); ++at) {
            if (extend(at)) {
                return;
            }
            split(at);
        }
    }

    void placeTwoWildCards() {
        if (naturals_.empty() || wilds_.size() < 2 || limit_ <= 0) {
            return;
        }
        const Group run = joined(targetForTwo(), {wilds_.back(), wilds_[wilds_.size() - 2]});
        if (melds_.judgeMixSeq(run)) {
            add(run);
            --limit_;
        }
    }

    bool placedAny() const { return placedAny_; }

private:
    bool extend(std::size_t at) {
        // A copy, because the finder takes cards out of it and the attempt may still fail.
        Group naturals = naturals_;
        Group run = sortSeqWithMultiWildCards(melds_, naturals, state_.mixCards[at]);
        run.push_back(wilds_.back());
        if (!melds_.judgeMixSeq(run)) {
            return false;
        }
        state_.mixCards.erase(state_.mixCards.begin() + at);
        add(run);
        // An extension counts against the same limit as the runs with two wild cards, which may
        // then not be made.
        --limit_;
        return true;
    }

    /// Makes a second run of the run's highest card and the odd card two ranks above it.
    void split(std::size_t at) {
        const Group run = state_.mixCards[at];
        if (!canSpareCard(run)) {
            return;
        }
        // With 3 4 5 plus a wild card and an odd 7, the result is 3 4 and 5 7, each with a wild
        // card. The index counts on the run's wild card being last.
        const Card top = run[run.size() - 2];
        // The wild card fills the rank between the two; above a queen it stands for the king, so
        // an ace is wanted.
        const int wanted = top.cardValue == Queen ? Ace : top.cardValue + 2;
        const Group rest = without(run, {top});
        for (const Card& natural : sorted(naturals_, compareByType)) {
            const Group second{top, natural, wilds_.back()};
            if (natural.cardType == top.cardType && natural.cardValue == wanted && melds_.judgeMixSeq(rest) &&
                melds_.judgeMixSeq(second)) {
                state_.mixCards[at] = rest;
                add(second);
                return;
            }
        }
    }

    /// The best distant pair, or the highest card if its rank is above the pair's points.
    Group targetForTwo() {
        sortBy(naturals_, compareByValue);
        const int top = naturals_.front().isAce() ? TopCardPoints : naturals_.back().cardValue;
        Group others = naturals_;
        Group pair = sortSeqWithMultiWildCards(melds_, others);
        // The pair is already out of the others, so a single card left there is the discard and
        // must not be used.
        const bool onlyDiscardLeft = state_.mustDiscard() && others.size() <= 1;
        if (onlyDiscardLeft || others.empty() || top <= melds_.getCardsPoint(pair)) {
            return pair;
        }
        sortBy(others, compareByValue);
        return {takeHighest(others)};
    }

    void add(const Group& run) {
        state_.mixCards.push_back(run);
        removeCards(naturals_, run);
        removeCards(wilds_, run);
        placedAny_ = true;
    }

    Arrangement& state_;
    // Declared ahead of wilds_, because members are initialised in this order and wilds_ is built
    // through it.
    const Melds& melds_;
    Group wilds_;
    Group naturals_;
    int limit_;
    bool placedAny_ = false;
};

/// Makes the melds that need one wild card at most.
void formRuns(Arrangement& state, bool sortWithSeq) {
    Group odd = state.curCards;
    if (const Hand runs = sortPureSeq(state, odd, ManyCandidates); !runs.empty()) {
        append(state.pureCards, runs);
        state.removeSortCards();
    }
    sortBy(state.curCards, compareByType);
    if (sortWithSeq && !state.wildCards.empty()) {
        commitMixSeq(state, ManyCandidates);
    }
    resetSameCardsToPureCards(state, true);
    if (state.runCount() <= 1 && (sortWithSeq || state.lastPureRunSize() >= 2 * MinMeldSize)) {
        splitPureSeq(state, true);
    }
    if (state.runCount() > 1) {
        resetSingleCardWithSeqs(state);
    }
}

} // namespace

void setMultiWildCards(Arrangement& state, Placement placement) {
    if (state.curCards.empty()) {
        return;
    }
    formRuns(state, placement.sortWithSeq);
    if (state.curCards.size() < 2) {
        return;
    }
    // Built after formRuns, because the constructor copies the wild and odd cards as they stand.
    Placer placer(state, placement.limitLength);
    if (placement.sortWithSeq) {
        placer.extendOrSplitRuns();
    }
    placer.placeTwoWildCards();
    placer.placeTwoWildCards();
    if (placer.placedAny()) {
        state.removeSortCards();
    }
    // The split is made even at MaxDepth, since the depth is tested after it; only the next round
    // of the pass loop is withheld.
    if (state.runCount() > 1 && splitPureSeq(state, true) && placement.depth < MaxDepth) {
        compareValueSortSeqOrSet(state, placement.depth + 1);
    }
    if (state.runCount() <= 1) {
        resetSingleCardWithSeqs(state);
    }
}

} // namespace zandrel::rummy::arrange
