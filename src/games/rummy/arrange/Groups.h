#pragma once

#include "games/rummy/arrange/Card.h"

#include <algorithm>

namespace zandrel::rummy::arrange {

// Orderings. "By type" is by suit, then rank; "by value" is by rank, then suit.
bool compareByType(const Card& a, const Card& b);
bool compareByValue(const Card& a, const Card& b);
/// By value, descending, aces last.
bool compareByValue2(const Card& a, const Card& b);
/// By value, descending, aces first.
bool compareByValueFromLToS(const Card& a, const Card& b);
/// By value, ascending, aces last.
bool compareMixCardsByValue2(const Card& a, const Card& b);
bool compareByLength(const Group& a, const Group& b);

/// A stable sort, so that one hand always gives one arrangement. By insertion: the lists are short, and
/// std::stable_sort would allocate on each of the search's many calls.
template <class T, class Before>
void sortBy(std::vector<T>& list, Before before) {
    for (auto next = list.begin(); next != list.end(); ++next) {
        std::rotate(std::upper_bound(list.begin(), next, *next, before), next, next + 1);
    }
}

template <class Before>
Group sorted(Group cards, Before before) {
    sortBy(cards, before);
    return cards;
}

/// Puts a pure run in rank order, with the ace after the king if it has both.
void comparePureCardsByValue(Group& run);
/// Puts a run or near-run in rank order, with the ace first only beside a 2 or a 3.
void orderRun(Group& run);

bool holds(const Group& cards, const Card& card);
bool shareCard(const Group& a, const Group& b);
void removeCard(Group& cards, Card card);
void removeCards(Group& cards, const Group& unwanted);
Group without(Group cards, const Group& unwanted);
Group joined(Group first, const Group& second);
Group flattened(const Hand& groups);
/// The cards at the positions from `begin` up to, but not including, `end`.
Group slice(const Group& cards, std::size_t begin, std::size_t end);
/// A finder's best result; empty when it found nothing.
Group firstOf(Hand groups);
void append(Hand& groups, const Hand& more);

/// Dissolves each group that holds an ace of the suit and that `yields`, and adds its ace to `aces`.
template <class Yields>
void reclaimAces(Hand& groups, Group& aces, int suit, Yields yields) {
    for (auto group = groups.begin(); group != groups.end();) {
        const auto ace =
            std::ranges::find_if(*group, [suit](const Card& card) { return card.isAce() && card.cardType == suit; });
        if (ace != group->end() && yields(*group)) {
            aces.push_back(*ace);
            group = groups.erase(group);
        } else {
            ++group;
        }
    }
}

} // namespace zandrel::rummy::arrange
