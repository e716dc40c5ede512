#pragma once

#include "sandbox/rummy/Cards.h"

namespace zandrel::sandbox::rummy {

enum class Meld { None, Set, Run, PureRun };

Meld meldOf(std::span<const Card> cards, Card magic);

/// The points of a hand as it is grouped. Without a pure run every card counts; without a second run, all but the
/// pure run; with both, only the cards outside melds.
int scoreOf(const Groups& groups, Card magic);
/// Two runs, one of them pure, and no points.
bool isWinning(const Groups& groups, Card magic);

struct Arrangement {
    Groups melds;
    Cards loose;
    int score = 0;

    /// The melds, then the loose cards as one group.
    Groups groups() const;
};

/// An arrangement of up to 14 cards with the least score; of several, a show if there is one, then one with the fewest
/// points loose.
Arrangement arrange(const Cards& cards, Card magic);

} // namespace zandrel::sandbox::rummy
