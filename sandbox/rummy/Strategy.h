#pragma once

#include "sandbox/rummy/Cards.h"

// How a computer player chooses. It sees only its own cards and the open pile's top, and remembers nothing.
namespace zandrel::sandbox::rummy {

struct Discard {
    Card card = 0;
    Groups kept;
    bool wins = false;
};

/// For a hand of 14 cards.
Discard chooseDiscard(const Cards& hand, Card magic);
/// Whether the open card completes or extends a meld of these 13 cards.
bool wantsOpenCard(const Cards& hand, Card open, Card magic);
/// No wild card and no run: what a careful player drops.
bool isHopeless(const Cards& hand, Card magic);

} // namespace zandrel::sandbox::rummy
