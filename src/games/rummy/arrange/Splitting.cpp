/*
 * Turns one pure run into two, or shortens it to free a wild card. resetSameCardsToPureCards cuts
 * runs at cards that have an odd copy; splitPureSeq starts with the longest run and takes up to
 * three steps, each working on what the one before left. New parts are built and judged before
 * replacePureRun swaps them in for the old run. That swap does not bring curCards up to date, so
 * removeSortCards has to follow once cards have moved in or out of the melds.
 */
#include "games/rummy/arrange/Splitting.h"

#include "games/rummy/arrange/Finders.h"

namespace zandrel::rummy::arrange {

namespace {

/// Takes a run out of the pure runs by its cards: a finder may have moved it since it was read.
void removePureRun(Arrangement& state, const Group& run) {
    if (const auto found = std::ranges::find(state.pureCards, run); found != state.pureCards.end()) {
        state.pureCards.erase(found);
    }
}

void replacePureRun(Arrangement& state, const Group& run, const Hand& pureRuns, const Hand& mixedRuns = {}) {
    removePureRun(state, run);
    append(state.pureCards, pureRuns);
    append(state.mixCards, mixedRuns);
}

Group outsidePureRuns(Arrangement& state, Group cards) {
    // sortPureSeq takes the runs it finds out of this copy; the runs are dropped and the remaining
    // cards returned.
    sortPureSeq(state, cards, ManyCandidates);
    return cards;
}

bool cutRunOfFour(Arrangement& state, const Group& run, bool finallySplit) {
    const Group odd = state.oddNaturals();
    for (std::size_t at = 0; at < run.size(); ++at) {
        for (const Card& duplicate : odd) {
            if (!duplicate.looksLike(run[at])) {
                continue;
            }
            // The first copy found decides. A copy of an end card, or a split that may not or
            // cannot spend a wild card, leaves the run whole.
            if (!finallySplit || state.wildCards.empty() || (at != 1 && at != 2)) {
                return false;
            }
            const Card wild = state.wildCards.back();
            // With 4 5 6 7 and a second 5 the parts are 5 6 7 and 4 5 plus the wild card; with a
            // second 6 they are 4 5 6 and 6 7 plus the wild card.
            const Group pure = at == 1 ? Group{duplicate, run[2], run[3]} : Group{run[0], run[1], run[2]};
            const Group mixed = at == 1 ? Group{run[0], run[1], wild} : Group{duplicate, run[3], wild};
            if (isPureSeq(pure) && state.melds.judgeMixSeq(mixed)) {
                replacePureRun(state, run, {pure}, {mixed});
                return true;
            }
        }
    }
    return false;
}

/// Replaces a pure run by the best one among it and the pool, which keeps the cards left over.
void growFromPool(Arrangement& state, Group& run, Group& pool) {
    if (pool.empty()) {
        return;
    }
    Group cards = joined(pool, run);
    if (Group best = firstOf(sortPureSeq(state, cards, 1)); !best.empty()) {
        run = std::move(best);
        pool = std::move(cards);
    }
}

bool cutLongRun(Arrangement& state, const Group& run) {
    const Group odd = state.oddNaturals();
    // The limits leave at least three cards for each part: 3 4 5 6 7 with a second 5 is cut into 3
    // 4 5 and 5 6 7, the copy leading the upper part.
    for (std::size_t cut = MinMeldSize; cut + 2 <= run.size(); ++cut) {
        for (const Card& duplicate : odd) {
            if (!duplicate.looksLike(run[cut - 1])) {
                continue;
            }
            Group lower = slice(run, 0, cut);
            Group upper = joined({duplicate}, slice(run, cut, run.size()));
            if (isPureSeq(lower) && isPureSeq(upper)) {
                // Cards that make pure runs among themselves stay out of the pool, so that growing
                // these parts does not break up those runs.
                Group pool = outsidePureRuns(state, without(odd, {duplicate}));
                growFromPool(state, lower, pool);
                growFromPool(state, upper, pool);
                replacePureRun(state, run, {lower, upper});
                return true;
            }
        }
    }
    return false;
}

/// Shrinks the last pure run to its best part without wild cards, when its wild card does more good elsewhere.
bool freeWildCard(Arrangement& state, bool finallySplit) {
    const Melds& melds = state.melds;
    const Group run = state.pureCards.back();
    if (state.curCards.empty() || run.size() <= MinMeldSize + 1 || !melds.holdsWild(run)) {
        return false;
    }
    Group loose = melds.naturals(run);
    // The search takes the core out of loose, which then holds the natural cards that the run
    // would lose.
    const Group core = firstOf(sortPureSeq(state, loose, 1));
    if (core.empty()) {
        return false;
    }
    Group runPool = joined(state.curCards, loose);
    Group setPool = runPool;
    const Group nearSet = state.runCount() >= 2 ? firstOf(sortSet(state, setPool, 1)) : Group{};
    const Group nearRun = firstOf(sortMixSeq(melds, runPool, 1));
    const auto pays = [&](const Group& candidate, const Group& left) {
        // A near-run of 15 points pays for 9 points of loose cards; one worth less pays only if a
        // single card, the discard, would be left over.
        return melds.getCardsPoint(candidate) >= melds.getCardsPoint(loose) ||
               (state.mustDiscard() && left.size() == 1);
    };
    const Card wild = melds.wilds(run).front();
    const Group mixed = joined(nearRun, {wild});
    const Group set = joined(nearSet, {wild});

    if (nearRun.empty() && nearSet.empty()) {
        // With no candidate for the wild card, only a final split goes on, and only when
        // wildCardNum is exactly 1.
        if (!finallySplit || state.wildCardNum() != 1) {
            return false;
        }
    } else if (!finallySplit) {
        if (state.wildCards.empty()) {
            return false;
        }
    } else if (melds.judgeMixSeq(mixed) && (state.runCount() < 2 || pays(nearRun, runPool))) {
        // Below two runs a mixed run gets here without having to pay.
        state.mixCards.push_back(mixed);
    } else if (melds.judgeSet(set) && pays(nearSet, setPool)) {
        state.setCards.push_back(set);
    } else {
        return false;
    }
    // The loose cards, and a wild card that was not spent, return to curCards by the refresh that
    // follows.
    replacePureRun(state, run, {core});
    state.removeSortCards();
    return true;
}

/// The two runs that a long pure run becomes.
struct Halves {
    Group head;
    Group tail;
    bool headIsPure = true;
    bool exchanged = false;
};

/// Lets the halves grow by odd cards. Returns the cards left in the head's pool.
Group growHalves(Arrangement& state, Halves& halves) {
    const Group odd = state.curCards;
    Group tailPool = joined(odd, halves.tail);
    const Group tail = firstOf(sortPureSeq(state, tailPool, 1));
    const bool tailGrew = tail.size() > halves.tail.size();
    // If the tail grew, the head searches only what the tail left; otherwise it gets all the odd
    // cards again.
    Group headPool = joined(tailGrew ? tailPool : odd, halves.head);
    const Group head = headPool.size() == halves.head.size() ? halves.head : firstOf(sortPureSeq(state, headPool, 1));
    const bool grew = tailGrew || head.size() > halves.head.size();
    // Even when the tail did not grow, its search may have swapped in odd cards that the head then
    // took as well, so an overlap has to be ruled out.
    if (grew && !head.empty() && !tail.empty() && !shareCard(head, tail)) {
        halves = {.head = head, .tail = tail, .exchanged = true};
    }
    return headPool;
}

/// Moves the wild card of a half to a near-run of `rest` that is worth more than that half.
void moveWildCardToNearRun(Arrangement& state, const Group& run, Group rest, Halves& halves) {
    const Melds& melds = state.melds;
    const Group nearRun = firstOf(sortMixSeq(melds, rest, 1));
    const Group& holder = melds.holdsWild(halves.tail) ? halves.tail : halves.head;
    if (!melds.holdsWild(run) || !melds.holdsWild(holder) ||
        melds.getCardsPoint(nearRun) <= melds.getCardsPoint(holder)) {
        return;
    }
    const Group mixed = joined(nearRun, {melds.wilds(holder).back()});
    if (!melds.judgeMixSeq(mixed)) {
        return;
    }
    const Group pure = bestPureSeq(state, melds.naturals(run));
    // The pool behind the near-run can contain cards of the run itself, so the two new runs may
    // overlap.
    if (!pure.empty() && !shareCard(pure, mixed)) {
        halves = {.head = mixed, .tail = pure, .headIsPure = false, .exchanged = true};
    }
}

bool halveLastRun(Arrangement& state) {
    const Group run = state.pureCards.back();
    if (run.size() < 2 * MinMeldSize) {
        return false;
    }
    Halves halves{slice(run, 0, MinMeldSize), slice(run, MinMeldSize, run.size())};
    if (!isPureSeq(halves.head) || !isPureSeq(halves.tail)) {
        return false;
    }
    state.removeNeedLessWildCards(halves.tail, true);
    if (!outsidePureRuns(state, state.curCards).empty()) {
        // growHalves runs first, as an argument, and halves is passed by reference, so
        // moveWildCardToNearRun reads the halves after any growth.
        moveWildCardToNearRun(state, run, growHalves(state, halves), halves);
    }
    replacePureRun(state, run, {halves.tail});
    (halves.headIsPure ? state.pureCards : state.mixCards).push_back(halves.head);
    // Six cards cut into 3 and 3 count as no change. A run of seven whose tail drops one needless
    // wild card keeps 6, and the freed card counts as a change.
    return halves.exchanged || halves.head.size() + halves.tail.size() < run.size();
}

/// Makes a second run of the tail of the only one and a spare wild card.
bool cutTailIntoMixedRun(Arrangement& state) {
    const Group run = state.pureCards.front();
    if (state.runCount() >= 2 || state.wildCards.empty() || run.size() <= MinMeldSize + 1) {
        return false;
    }
    const Group pure = slice(run, 0, MinMeldSize);
    // With a spare wild card, 4 5 6 7 8 becomes 4 5 6 and 7 8 plus that card.
    const Group mixed = joined(slice(run, MinMeldSize, run.size()), {state.melds.wilds(state.curCards).back()});
    if (!isPureSeq(pure) || !state.melds.judgeMixSeq(mixed)) {
        return false;
    }
    replacePureRun(state, run, {pure}, {mixed});
    return true;
}

} // namespace

void resetSameCardsToPureCards(Arrangement& state, bool finallySplit) {
    for (std::size_t at = 0; at < state.pureCards.size();) {
        const Group run = state.pureCards[at];
        if (run.size() == MinMeldSize + 1 ? cutRunOfFour(state, run, finallySplit) : cutLongRun(state, run)) {
            // The index stays: the cut run left this place, and its parts were appended to be
            // visited later. A run of three ends up in cutLongRun, whose loop has no cut to try.
            state.removeSortCards();
        } else {
            ++at;
        }
    }
}

bool splitPureSeq(Arrangement& state, bool finallySplit) {
    if (state.pureCards.empty()) {
        return false;
    }
    sortBy(state.pureCards, compareByLength);
    bool changed = freeWildCard(state, finallySplit);
    // If freeWildCard succeeded, the last run is now the core it appended, which need not be the
    // longest.
    changed |= halveLastRun(state);
    sortBy(state.curCards, compareByType);
    changed |= finallySplit && cutTailIntoMixedRun(state);
    if (changed) {
        state.removeSortCards();
    }
    return changed;
}

} // namespace zandrel::rummy::arrange
