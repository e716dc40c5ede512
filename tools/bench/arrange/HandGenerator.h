#pragma once

#include "games/rummy/arrange/Card.h"

#include <random>

namespace zandrel::bench {

struct DealtHand {
    rummy::arrange::Group cards;
    int wildRank = 0;
};

enum class HandStyle {
    Dealt, ///< Off the top of two shuffled decks.
    Rich,  ///< Long runs, second copies, sets and wild cards, which fair deals seldom bring together.
};

/// Hands from two decks with their jokers. A seed gives the same hands with every standard library.
class HandGenerator {
public:
    explicit HandGenerator(std::uint32_t seed) : random_(seed) {}

    DealtHand next(HandStyle style, std::size_t size);
    /// From 0 up to, but not including, `bound`.
    int below(std::size_t bound) { return static_cast<int>(random_() % bound); }
    void shuffle(rummy::arrange::Group& cards);

private:
    /// The faces that a rich hand would like next.
    rummy::arrange::Group wishes(const DealtHand& hand);

    std::mt19937 random_;
};

} // namespace zandrel::bench
