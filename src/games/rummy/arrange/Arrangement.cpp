/*
 * Keeps a hand's melds and its odd cards in step while a search changes them. The odd cards and
 * the spare wild cards are derived data: removeSortCards rebuilds both from allCards less the
 * melds, so a step that edits a meld list relies on a refresh afterwards. Candidates become melds
 * in seqWithWildCard, and runs staged by a tentative borrowing become the current ones in
 * copyTempCards.
 */
#include "games/rummy/arrange/Arrangement.h"

#include <utility>

namespace zandrel::rummy::arrange {

namespace {

/// Returns the cards trimmed.
Group trimWildEnds(const Melds& melds, Group& run) {
    // A wild card goes only if the cards left are pure by themselves: W 5 6 7 gives up its W,
    // while 5 6 W 8 stays whole. The second test sees the run as the first has left it, so both
    // ends may go.
    Group trimmed;
    if (canSpareCard(run) && melds.isWild(run.front()) && isPureSeq(slice(run, 1, run.size()))) {
        trimmed.push_back(run.front());
        run.erase(run.begin());
    }
    if (canSpareCard(run) && melds.isWild(run.back()) && isPureSeq(slice(run, 0, run.size() - 1))) {
        trimmed.push_back(run.back());
        run.pop_back();
    }
    return trimmed;
}

} // namespace

Arrangement::Arrangement(Melds rules, Group cards) : melds(rules), allCards(std::move(cards)) {
    removeSortCards();
}

int Arrangement::oddCount() const {
    return static_cast<int>(oddNaturals().size()) - (mustDiscard() ? 1 : 0);
}

Hand Arrangement::allMelds() const {
    Hand groups = pureCards;
    append(groups, mixCards);
    append(groups, setCards);
    return groups;
}

void Arrangement::restart(Hand pureRuns) {
    pureCards = std::move(pureRuns);
    mixCards.clear();
    setCards.clear();
    tempPureCards.clear();
    tempMixCards.clear();
    removeSortCards();
}

void Arrangement::removeSortCards() {
    for (auto run = mixCards.begin(); run != mixCards.end();) {
        if (isPureSeq(*run)) {
            comparePureCardsByValue(*run);
            pureCards.push_back(std::move(*run));
            run = mixCards.erase(run);
        } else {
            ++run;
        }
    }
    curCards = allCards;
    for (const Hand* groups : {&pureCards, &mixCards, &setCards}) {
        for (const Group& meld : *groups) {
            removeCards(curCards, meld);
        }
    }
    wildCards = melds.wilds(curCards);
}

void Arrangement::removeNeedLessWildCards(Group& run, bool giveBack) {
    const Group trimmed = trimWildEnds(melds, run);
    if (giveBack) {
        curCards.insert(curCards.end(), trimmed.begin(), trimmed.end());
        wildCards.insert(wildCards.end(), trimmed.begin(), trimmed.end());
    } else if (!trimmed.empty()) {
        removeSortCards();
    }
}

void Arrangement::seqWithWildCard(const Group& supply, Hand candidates, MeldKind kind) {
    if (candidates.empty()) {
        return;
    }
    Group wilds = melds.wilds(supply);
    melds.sortBestFirst(candidates);
    const bool runs = kind == MeldKind::Run;
    for (Group& candidate : candidates) {
        if (runs && isPureSeq(candidate)) {
            pureCards.push_back(candidate);
        } else if (!runs && candidate.size() >= MinMeldSize) {
            // A set candidate that is already large enough is never given a wild card; if it fails
            // the test, it is dropped.
            if (melds.judgeSet(candidate)) {
                setCards.push_back(candidate);
            }
        } else if (!wilds.empty()) {
            // The wild card goes last, where resetSetCards expects it in a mixed run. It leaves
            // the pool only once the meld is accepted: with two wild cards and three acceptable
            // near-runs, the best two are committed and the third is dropped.
            candidate.push_back(wilds.back());
            if (runs ? melds.judgeMixSeq(candidate) : melds.judgeSet(candidate)) {
                (runs ? mixCards : setCards).push_back(candidate);
                wilds.pop_back();
            }
        }
    }
    removeSortCards();
}

void Arrangement::copyTempCards() {
    // An empty staged list leaves the current runs as they are.
    if (!tempPureCards.empty()) {
        pureCards = std::exchange(tempPureCards, {});
    }
    if (!tempMixCards.empty()) {
        mixCards = std::exchange(tempMixCards, {});
        trimMixedRuns();
    }
}

void Arrangement::trimMixedRuns() {
    bool trimmed = false;
    for (Group& run : mixCards) {
        trimmed |= !trimWildEnds(melds, run).empty();
    }
    // The refresh waits until the loop is done, because it may erase runs from the list being
    // walked.
    if (trimmed) {
        removeSortCards();
    }
}

} // namespace zandrel::rummy::arrange
