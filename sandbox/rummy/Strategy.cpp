#include "sandbox/rummy/Strategy.h"

#include "sandbox/rummy/Solver.h"

#include <algorithm>

namespace zandrel::sandbox::rummy {
namespace {

/// What two loose cards promise together: neighbours in a suit most, as they can become the pure run.
int promiseOf(Card one, Card other) {
    const int apart = std::abs(valueOf(one) - valueOf(other));
    if (suitOf(one) != suitOf(other)) {
        return apart == 0 ? 6 : 0;
    }
    return apart == 1 ? 10 : apart == 2 ? 6 : 0;
}

/// Lower is better. Every loose card costs the same on top of its points: low cards must be melded too.
int costOf(const Arrangement& arranged, Card magic) {
    int cost = arranged.score + pointsOf(arranged.loose, magic) / 2;
    for (const Card card : arranged.loose) {
        int promise = 0;
        for (const Card other : arranged.loose) {
            promise = std::max(promise, promiseOf(card, other));
        }
        cost += isWild(card, magic) ? 0 : 20 - promise;
    }
    return cost;
}

} // namespace

Discard chooseDiscard(const Cards& hand, Card magic) {
    constexpr int keepWilds = 50;
    Discard best;
    int bestCost = 0;
    for (const Card card : hand) {
        Cards rest = hand;
        removeCard(rest, card);
        const auto arranged = arrange(rest, magic);
        if (auto groups = arranged.groups(); isWinning(groups, magic)) {
            return {card, std::move(groups), true};
        }
        const int cost = costOf(arranged, magic) + (isWild(card, magic) ? keepWilds : 0);
        if (best.card == 0 || cost < bestCost) {
            best = {card, arranged.groups()};
            bestCost = cost;
        }
    }
    return best;
}

bool wantsOpenCard(const Cards& hand, Card open, Card magic) {
    Cards withOpen = hand;
    withOpen.push_back(open);
    const auto before = arrange(hand, magic);
    const auto after = arrange(withOpen, magic);
    return isWild(open, magic) ||
           (after.loose.size() <= before.loose.size() && chooseDiscard(withOpen, magic).card != open);
}

bool isHopeless(const Cards& hand, Card magic) {
    return std::ranges::none_of(hand, [magic](Card card) { return isWild(card, magic); }) &&
           arrange(hand, magic).score == pointsOf(hand, magic);
}

} // namespace zandrel::sandbox::rummy
