/*
 * Provides the orders in which cards and groups are sorted, and the small list operations used on
 * them. The card orders differ in whether suit or rank leads, in direction, and in whether the ace
 * counts below the 2 or above the king. Functions that return a group build a new one, while the
 * `void` ones change the list they are given.
 */
#include "games/rummy/arrange/Groups.h"

namespace zandrel::rummy::arrange {

namespace {

int rankAceHigh(const Card& card) {
    return card.isAce() ? HighAce : card.cardValue;
}

} // namespace

bool compareByType(const Card& a, const Card& b) {
    return a.cardType != b.cardType ? a.cardType < b.cardType : a.cardValue < b.cardValue;
}

bool compareByValue(const Card& a, const Card& b) {
    return a.cardValue != b.cardValue ? a.cardValue < b.cardValue : a.cardType < b.cardType;
}

// Swapping the arguments reverses the suits within a rank as well as the ranks.
bool compareByValue2(const Card& a, const Card& b) {
    return compareByValue(b, a);
}

bool compareByValueFromLToS(const Card& a, const Card& b) {
    return compareMixCardsByValue2(b, a);
}

bool compareMixCardsByValue2(const Card& a, const Card& b) {
    return a.cardValue != b.cardValue ? rankAceHigh(a) < rankAceHigh(b) : a.cardType < b.cardType;
}

bool compareByLength(const Group& a, const Group& b) {
    return a.size() < b.size();
}

void comparePureCardsByValue(Group& run) {
    sortBy(run, compareByValue);
    // A Q K sorts with the ace in front and is turned into Q K A; A 2 3 has no king and stays as
    // it is.
    if (!run.empty() && run.front().isAce() && run.back().cardValue == King) {
        std::rotate(run.begin(), run.begin() + 1, run.end());
    }
}

void orderRun(Group& run) {
    // A 3 keeps the ace in front, while A K holds neither a 2 nor a 3 and becomes K A.
    const bool low =
        std::ranges::any_of(run, [](const Card& card) { return card.cardValue == 2 || card.cardValue == 3; });
    sortBy(run, low ? compareByValue : compareMixCardsByValue2);
}

bool holds(const Group& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

bool shareCard(const Group& a, const Group& b) {
    return std::ranges::any_of(a, [&](const Card& card) { return holds(b, card); });
}

void removeCard(Group& cards, Card card) {
    // Only the first equal card goes, and a card that is not there is ignored.
    if (const auto found = std::find(cards.begin(), cards.end(), card); found != cards.end()) {
        cards.erase(found);
    }
}

void removeCards(Group& cards, const Group& unwanted) {
    // `unwanted` must be another list than `cards`, because erasing would upset this loop.
    for (const Card& card : unwanted) {
        removeCard(cards, card);
    }
}

Group without(Group cards, const Group& unwanted) {
    removeCards(cards, unwanted);
    return cards;
}

Group joined(Group first, const Group& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Group flattened(const Hand& groups) {
    Group cards;
    for (const Group& group : groups) {
        cards.insert(cards.end(), group.begin(), group.end());
    }
    return cards;
}

Group slice(const Group& cards, std::size_t begin, std::size_t end) {
    return {cards.begin() + begin, cards.begin() + end};
}

Group firstOf(Hand groups) {
    return groups.empty() ? Group{} : std::move(groups.front());
}

void append(Hand& groups, const Hand& more) {
    groups.insert(groups.end(), more.begin(), more.end());
}

} // namespace zandrel::rummy::arrange
