/*
 * Searches a list of cards for pure runs, near-runs and sets, and extends candidates with further
 * cards. The main finders share one path: sort the list, collect candidates, then let takeBest
 * rank them, cut them to the limit and remove their cards. What is left in the list is therefore
 * free for the caller's next search. Some steps also tidy or refresh the arrangement, so its lists
 * may differ after a call. Near-runs come back without a wild card, which seqWithWildCard adds.
 */
#include "games/rummy/arrange/Finders.h"

#include "games/rummy/arrange/NearRuns.h"
#include "games/rummy/arrange/PureRuns.h"

#include <optional>

namespace zandrel::rummy::arrange {

namespace {

/// Keeps the best candidates and takes their cards out of the list.
Hand takeBest(const Melds& melds, Hand candidates, Group& cards, std::size_t limit) {
    // Ranking and cutting come before the removal, so the cards of rejected candidates stay in the
    // list.
    melds.sortBestFirst(candidates);
    candidates.resize(std::min(candidates.size(), limit));
    for (const Group& candidate : candidates) {
        removeCards(cards, candidate);
    }
    return candidates;
}

/// Drops the runs that use up a wild card, as long as another run is left.
void pureCardsSets(const Melds& melds, Hand& runs) {
    // The loop stops at one run, so the last one stays even if it holds a wild card.
    for (auto run = runs.begin(); run != runs.end() && runs.size() > 1;) {
        run = melds.holdsWild(*run) ? runs.erase(run) : run + 1;
    }
}

/// The pure runs that a long mixed run falls into without one of its wild cards; nothing if it does not.
Hand pureParts(Arrangement& state, const Group& run) {
    // Each wild card is tried as the dividing point. If it is stored last, the cards before it are
    // searched instead, and they must be used up completely: 2 3 4 6 7 8 W falls into 2 3 4 and 6
    // 7 8, which frees the W.
    for (std::size_t at = 0; at < run.size(); ++at) {
        if (!state.melds.isWild(run[at])) {
            continue;
        }
        Group before = slice(run, 0, at);
        const Group after = slice(run, at + 1, run.size());
        if (isPureSeq(before) && isPureSeq(after)) {
            return {before, after};
        }
        if (after.empty()) {
            sortBy(before, compareByValue);
            Hand parts = sortPureSeq(state, before, ManyCandidates);
            if (before.empty()) {
                return parts;
            }
        }
    }
    return {};
}

void cutLongMixedRuns(Arrangement& state) {
    for (std::size_t at = 0; at < state.mixCards.size();) {
        if (isPureSeq(state.mixCards[at])) {
            orderRun(state.mixCards[at]);
            // The freed cards are given back directly, because a refresh would move this pure run
            // out of the list while it is still referred to.
            state.removeNeedLessWildCards(state.mixCards[at], true);
        }
        // Copied, because the search in pureParts may refresh the arrangement. If the run has left
        // mixCards by then, nothing is erased and the parts are not added, or its cards would be
        // melded twice.
        const Group run = state.mixCards[at];
        const Hand parts = run.size() > 2 * MinMeldSize ? pureParts(state, run) : Hand{};
        if (parts.empty() || std::erase(state.mixCards, run) == 0) {
            ++at;
        } else {
            append(state.pureCards, parts);
            state.removeSortCards();
        }
    }
}

// An ace in last place closes the run after a king, or stands next to a 2. So Q K A is gap-free,
// while Q A and 5 7 are not.
bool isGapFree(const Group& candidate) {
    for (std::size_t at = 1; at < candidate.size(); ++at) {
        const int previous = candidate[at - 1].cardValue;
        const bool closingAce =
            at + 1 == candidate.size() && candidate[at].isAce() && (previous == 2 || previous == King);
        if (candidate[at].cardValue != previous + 1 && !closingAce) {
            return false;
        }
    }
    return true;
}

/// Puts the card on the end of the candidate where it fits, if it does. A fit across a gap clears `gapFree`.
bool attach(Group& candidate, const Card& card, bool& gapFree) {
    if (card.cardType != candidate.front().cardType) {
        return false;
    }
    // A gap-free candidate may reach across one missing rank, after which only direct neighbours
    // fit. Thus 5 6 accepts 8 and is no longer gap-free; then 10 is refused, but 9 or 4 still
    // joins.
    const int reach = gapFree ? 2 : 1;
    const auto inReach = [reach](int distance) { return distance >= 1 && distance <= reach; };
    const Card last = candidate.back();
    const int below = candidate.front().cardValue - card.cardValue;
    // An ace to be added above counts as 14, so it is 1 from a king and 2 from a queen. Nothing
    // goes above an ace that is already last.
    const int above = last.isAce() ? 0 : (card.isAce() ? HighAce : card.cardValue) - last.cardValue;
    if (inReach(above)) {
        candidate.push_back(card);
        gapFree = gapFree && above == 1;
    } else if (inReach(below)) {
        candidate.insert(candidate.begin(), card);
        gapFree = gapFree && below == 1;
    } else {
        return false;
    }
    return true;
}

std::optional<Card> findCard(const Group& cards, int suit, int rank) {
    const auto found =
        std::ranges::find_if(cards, [&](const Card& card) { return card.cardType == suit && card.cardValue == rank; });
    return found == cards.end() ? std::nullopt : std::optional(*found);
}

/// How far from its ends a mixed run reaches with one more wild card: further if its own one fills no gap.
int extensionWidth(const Group& seq) {
    // The last card is left out, as it is the run's own wild card. In 5 7 W that one fills the
    // gap, so a new wild card bridges one rank, to 3 or 9. In 5 6 W both are free to bridge two
    // ranks, to 2 or 9.
    for (std::size_t at = 1; at + 1 < seq.size(); ++at) {
        if (seq[at].cardValue != seq[at - 1].cardValue + 1) {
            return 2;
        }
    }
    return 3;
}

} // namespace

Hand sortPureSeq(Arrangement& state, Group& cards, std::size_t limit) {
    sortBy(cards, compareByType);
    Hand runs = findPureRuns(state, cards);
    // When a single run is wanted, those that hold a wild card are dropped before the ranking, so
    // that a high value cannot win them the place.
    if (limit == 1) {
        pureCardsSets(state.melds, runs);
    }
    return takeBest(state.melds, std::move(runs), cards, limit);
}

Group bestPureSeq(Arrangement& state, Group cards) {
    return firstOf(sortPureSeq(state, cards, 1));
}

Hand sortMixSeq(const Melds& melds, Group& cards, std::size_t limit) {
    sortBy(cards, compareByType);
    Hand nearRuns = takeBest(melds, findNearRuns(melds, cards), cards, limit);
    std::ranges::for_each(nearRuns, orderRun);
    return nearRuns;
}

void commitMixSeq(Arrangement& state, std::size_t limit) {
    sortBy(state.curCards, compareByType);
    // The near-runs leave this copy but its wild cards remain, so it then serves as the supply for
    // the commit.
    Group cards = state.curCards;
    Hand nearRuns = sortMixSeq(state.melds, cards, limit);
    state.seqWithWildCard(cards, std::move(nearRuns), MeldKind::Run);
}

Hand sortSet(Arrangement& state, Group& cards, std::size_t limit) {
    sortBy(cards, compareByValue);
    const Group naturals = state.melds.naturals(cards);
    if (cards.size() < 2 || naturals.empty()) {
        return {};
    }
    Hand ranks;
    for (const Card& card : naturals) {
        if (ranks.empty() || ranks.back().back().cardValue != card.cardValue) {
            ranks.push_back({card});
        } else if (ranks.back().back().cardType != card.cardType) {
            // Only the last card added is compared, so the sort has to put both copies of a card
            // side by side. The second copy is skipped and stays in the list.
            ranks.back().push_back(card);
        }
    }
    std::erase_if(ranks, [](const Group& group) { return group.size() < 2; });
    resetPureCards(state);
    return takeBest(state.melds, std::move(ranks), cards, limit);
}

void resetPureCards(Arrangement& state) {
    cutLongMixedRuns(state);
    const auto isLongAndPure = [](const Group& run) { return canSpareCard(run) && isPureSeq(run); };
    if (const auto found = std::ranges::find_if(state.mixCards, isLongAndPure); found != state.mixCards.end()) {
        // The walk above has trimmed it, and the refresh moves any others like it.
        state.pureCards.push_back(std::move(*found));
        // The emptied slot has to go before the refresh, which tests each mixed run.
        state.mixCards.erase(found);
        state.removeSortCards();
    }
}

void resetMixSeqWithOddCards(const Melds& melds, Group& candidate, Group& oddCards) {
    if (candidate.empty()) {
        return;
    }
    // Attaching looks at suit and rank alone, so a wild card left in the list could be used up as
    // a natural one.
    melds.removeWildCards(oddCards);
    sortBy(oddCards, compareByType);
    bool gapFree = isGapFree(candidate);
    for (auto card = oddCards.begin(); card != oddCards.end();) {
        card = attach(candidate, *card, gapFree) ? oddCards.erase(card) : card + 1;
    }
}

Group sortSeqWithMultiWildCards(const Melds& melds, Group& cards) {
    constexpr int PairDistance = 3;
    sortBy(cards, compareByType);
    Hand pairs;
    Group aces;
    const Card* anchor = nullptr;
    for (const Card& card : cards) {
        if (!anchor || anchor->cardType != card.cardType) {
            anchor = &card;
            aces.clear();
        }
        if (card.isAce()) {
            aces.push_back(card);
        } else if (card.cardValue == anchor->cardValue + PairDistance) {
            // Two wild cards fill the ranks between, as in 5 W W 8. Pairs may share a card: 5 8 J
            // gives 5 8 and 8 J, but only one pair is returned.
            pairs.push_back({*anchor, card});
            anchor = &card;
        } else if (card.cardValue == Jack && !aces.empty()) {
            // An ace also stands above the king, so J W W A is a run too. This needs the suit's
            // aces to be sorted before its jack.
            pairs.push_back({card, aces.back()});
            aces.pop_back();
            anchor = &card;
        }
    }
    return firstOf(takeBest(melds, std::move(pairs), cards, 1));
}

Group sortSeqWithMultiWildCards(const Melds& melds, Group& cards, Group seq) {
    if (seq.size() < 2) {
        return {};
    }
    sortBy(cards, compareByType);
    const int width = extensionWidth(seq);
    const Card bottom = seq.front();
    // The wild card is stored last, so the highest natural card is the one before it.
    const Card top = seq[seq.size() - 2];
    const int upperRank = top.cardValue + width == HighAce ? Ace : top.cardValue + width;
    const auto lower = findCard(cards, bottom.cardType, bottom.cardValue - width);
    const auto upper = top.isAce() ? std::nullopt : findCard(cards, top.cardType, upperRank);
    const int lowerValue = lower ? melds.getCardsPoint({*lower, bottom}) : 0;
    const int upperValue = upper ? melds.getCardsPoint({*upper, top}) : 0;
    // The side whose new card and neighbour are worth more points wins, and a tie goes to the
    // upper one.
    if (lowerValue > upperValue) {
        seq.insert(seq.begin(), *lower);
        removeCard(cards, *lower);
    } else if (upperValue > 0) {
        // Inserted before the wild card, which has to stay last.
        seq.insert(seq.end() - 1, *upper);
        removeCard(cards, *upper);
    } else {
        return {};
    }
    return seq;
}

} // namespace zandrel::rummy::arrange
