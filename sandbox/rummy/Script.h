#pragma once

#include "sandbox/rummy/Hand.h"

#include <deque>

namespace zandrel::sandbox::rummy {

/// What the `rummy` commands have arranged. A place is 0 for the player and N for the Nth computer player after.
struct Script {
    enum class Plan { Play, Drop, Show, ShowWrongly, Wait };

    /// Used up by the next deal.
    struct Deal {
        StackedDeck deck; ///< Its hands are by place.
        std::optional<int> first;
        std::optional<std::size_t> closedCards;
    };

    int bots = 3;
    /// Computer players neither drop nor show unless a plan says so.
    bool calm = false;
    /// No hand starts.
    bool paused = false;
    Deal nextDeal;
    /// By place: one plan a turn.
    std::map<int, std::deque<Plan>> plans;
};

} // namespace zandrel::sandbox::rummy
