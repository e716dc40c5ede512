/*
 * Completes near-melds with cards taken from runs that stay valid without them. resetMixSeqCards
 * and resetSetCards work on copies of the runs, so a failed attempt shortens none of the
 * arrangement's own; a successful one is written back or left in the staged lists. Both hand their
 * melds back without adding them, so the caller has to commit them. resetSingleCardWithSeqs goes
 * further: it turns one odd natural card and a wild card into a second run or a set, adds it and
 * refreshes.
 */
#include "games/rummy/arrange/Borrowing.h"

#include "games/rummy/arrange/Finders.h"

#include <cstdlib>

namespace zandrel::rummy::arrange {

namespace {

// After a king an ace is expected, so Q K A is a chain, while Q A and 5 7 are not. Groups of fewer
// than two cards are refused, which lets takeEndCard read the candidate's ends.
bool isAscendingChain(const Group& cards) {
    const auto breaks = [](const Card& card, const Card& next) {
        const int expected = card.cardValue == King ? Ace : card.cardValue + 1;
        return next.cardType != card.cardType || next.cardValue != expected;
    };
    return cards.size() >= 2 && std::ranges::adjacent_find(cards, breaks) == cards.end();
}

// The suit is not compared here, since takeEndCard has done that. For 5 6 the fitting ranks are 4
// and 7, for Q K they are J and A; nothing goes above a closing ace.
bool continuesChain(const Group& chain, const Card& card) {
    const Card& last = chain.back();
    return card.cardValue == chain.front().cardValue - 1 || (!last.isAce() && card.cardValue == last.cardValue + 1) ||
           (card.isAce() && last.cardValue == King);
}

/// Runs are not always stored in order, so the first or last card stored may be one from the middle.
bool staysPureWithout(const Group& run, const Card& card) {
    return isPureSeq(without(run, {card}));
}

/// The candidate with an end card that it has taken from the run, or nothing.
Group takeEndCard(Group& run, const Group& candidate) {
    if (!canSpareCard(run) || run.front().cardType != candidate.back().cardType) {
        return {};
    }
    // The two ends are copied first, because removing a card shifts the run. With the candidate 5
    // 6 and the run 7 8 9 10, the 7 moves over and 8 9 10 stays behind.
    for (const Card& card : Group{run.front(), run.back()}) {
        Group extended = joined(candidate, {card});
        if (continuesChain(candidate, card) && staysPureWithout(run, card) && isPureSeq(extended)) {
            removeCard(run, card);
            return extended;
        }
    }
    return {};
}

bool oddCardsCouldMakeRun(Arrangement& state) {
    // The finders take cards out of their list, hence the copy. It is still whole at the size
    // check below, which is reached only when both finders found nothing. The list includes the
    // wild cards, so a size above their number means that a natural card is there for two of them
    // to join.
    Group odd = state.curCards;
    if (!sortPureSeq(state, odd, ManyCandidates).empty()) {
        return true;
    }
    const int wilds = state.wildCardNum();
    return wilds >= 1 && (!sortMixSeq(state.melds, odd, 1).empty() || (wilds >= 2 && std::ssize(odd) > wilds));
}

bool joinsNearSet(const Group& nearSet, const Card& card) {
    return std::ranges::any_of(nearSet, [&](const Card& held) { return held.cardValue == card.cardValue; }) &&
           std::ranges::none_of(nearSet, [&](const Card& held) { return held.looksLike(card); });
}

/// Offers each near-set the head of each run, then the card `tailOffset` places from its end.
template <class IsRun>
void lendToNearSets(Hand& runs, Hand& nearSets, std::size_t tailOffset, IsRun isRun) {
    for (Group& run : runs) {
        for (Group& nearSet : nearSets) {
            for (const bool head : {true, false}) {
                // Checked again for each end, since lending the head may have used up the run's
                // spare card.
                if (!canSpareCard(run)) {
                    break;
                }
                const Card card = head ? run.front() : run[run.size() - tailOffset];
                if (joinsNearSet(nearSet, card) && isRun(without(run, {card}))) {
                    nearSet.insert(nearSet.begin() + 1, card);
                    removeCard(run, card);
                }
            }
        }
    }
}

/// The natural odd cards worth a wild card, highest first. An even number of wild cards can be spent in pairs, so
/// then only the highest cards are.
Group singlesToTry(const Arrangement& state) {
    Group singles = sorted(state.oddNaturals(), compareByValueFromLToS);
    if (!singles.empty() && state.wildCardNum() % 2 == 0) {
        // When an ace leads, the bound is 10, so A K 10 7 loses only the 7. When a king leads, the
        // bound is 13 and K 10 7 shrinks to the K.
        const int lowest = singles.front().isAce() ? TopCardPoints : singles.front().cardValue;
        std::erase_if(singles, [lowest](const Card& card) { return !card.isAce() && card.cardValue < lowest; });
    }
    return singles;
}

bool meldSingle(Arrangement& state, Card natural, Card wild) {
    // While a second run is missing, a long pure run is used to build one, and a failure there
    // does not fall back to a set.
    if (state.runCount() < 2 && state.lastPureRunSize() > MinMeldSize) {
        return resetSingleCardWithMixSeqs(state, natural, wild);
    }
    const Group set = completeSet(state, {natural, wild}, Borrow::Apply);
    if (!set.empty()) {
        state.setCards.push_back(set);
    }
    return !set.empty();
}

// One wild card either fills the gap, as between 5 and 7, or extends neighbours such as 5 and 6.
// An ace counts as 1 by plain distance, and as the top card next to a queen or king. Equal ranks
// are refused.
bool withinOneWildCard(const Card& a, const Card& b) {
    const int distance = std::abs(a.cardValue - b.cardValue);
    const auto aceOver = [](const Card& ace, const Card& other) {
        return ace.isAce() && (other.cardValue == Queen || other.cardValue == King);
    };
    return distance == 1 || distance == 2 || aceOver(a, b) || aceOver(b, a);
}

} // namespace

Group resetMixSeqCards(Arrangement& state, const Group& candidate, Borrow mode) {
    if (state.pureCards.empty() || !isAscendingChain(candidate)) {
        return {};
    }
    Hand runs = state.pureCards;
    state.tempPureCards.clear();
    Group extended;
    for (auto run = runs.begin(); run != runs.end() && extended.empty(); ++run) {
        extended = takeEndCard(*run, candidate);
    }
    if (extended.empty()) {
        return {};
    }
    // After this refresh the borrowed card counts as odd until the caller commits the returned
    // run.
    if (mode == Borrow::Apply) {
        state.pureCards = std::move(runs);
        sortBy(extended, compareByValue);
        state.removeSortCards();
    } else {
        state.tempPureCards = std::move(runs);
    }
    return extended;
}

Hand resetSetCards(Arrangement& state, Hand& nearSets, Borrow mode) {
    const bool loneRun = !state.pureCards.empty() && state.runCount() < 2 && !state.curCards.empty();
    if (nearSets.empty() || (loneRun && !oddCardsCouldMakeRun(state))) {
        return {};
    }
    state.tempPureCards.clear();
    state.tempMixCards.clear();
    // Copied only now, because the check for a second run may refresh the arrangement.
    Hand pureRuns = state.pureCards;
    Hand mixedRuns = state.mixCards;
    lendToNearSets(pureRuns, nearSets, 1, isPureSeq);
    // A mixed run is stored with its wild card last.
    lendToNearSets(mixedRuns, nearSets, 2, [&](const Group& rest) { return state.melds.judgeMixSeq(rest); });

    Hand sets;
    const auto isSet = [&](const Group& group) { return state.melds.judgeSet(group); };
    std::ranges::copy_if(nearSets, std::back_inserter(sets), isSet);
    std::erase_if(nearSets, isSet);
    if (sets.empty()) {
        return {};
    }
    state.tempPureCards = std::move(pureRuns);
    state.tempMixCards = std::move(mixedRuns);
    // The odd cards are refreshed here only if trimming frees a wild card, so the caller adds the
    // sets and then refreshes.
    if (mode == Borrow::Apply) {
        state.pureCards = state.tempPureCards;
        state.mixCards = state.tempMixCards;
        state.trimMixedRuns();
    }
    return sets;
}

Group completeSet(Arrangement& state, Group nearSet, Borrow mode) {
    // A list that holds one empty group is not itself empty, so resetSetCards would not stop at
    // it.
    if (nearSet.empty()) {
        return {};
    }
    Hand nearSets{std::move(nearSet)};
    return firstOf(resetSetCards(state, nearSets, mode));
}

bool resetSingleCardWithSeqs(Arrangement& state) {
    if (state.wildCards.empty()) {
        return false;
    }
    // Copied, because melding may rebuild wildCards.
    const Card wild = state.wildCards.back();
    for (const Card& natural : singlesToTry(state)) {
        if (meldSingle(state, natural, wild)) {
            state.removeSortCards();
            return true;
        }
    }
    return false;
}

bool resetSingleCardWithMixSeqs(Arrangement& state, Card natural, Card wild) {
    if (state.lastPureRunSize() <= MinMeldSize) {
        return false;
    }
    Group& run = state.pureCards.back();
    // The head is preferred, and the tail is tested below. From the run 7 8 9 10, an odd 5 of the
    // same suit takes the 7 to make 5 7 W, which leaves 8 9 10.
    const Card end = withinOneWildCard(run.front(), natural) ? run.front() : run.back();
    const Group mixed{natural, end, wild};
    if (end.cardType != natural.cardType || !withinOneWildCard(end, natural) || !state.melds.judgeMixSeq(mixed) ||
        !staysPureWithout(run, end)) {
        return false;
    }
    removeCard(run, end);
    state.mixCards.push_back(mixed);
    return true;
}

} // namespace zandrel::rummy::arrange
