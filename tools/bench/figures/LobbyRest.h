#pragma once

#include "tools/bench/figures/Samples.h"

#include <cstdint>

namespace zandrel::bench {

struct LobbyRestFigures {
    /// The client thread's processor time of each turn (its work and, when drawn, its drawing), in microseconds.
    Samples turns;
    /// Of those, the turns that drew something.
    Samples drawnTurns;
    /// All of it, in seconds.
    double cpuSeconds = 0;
    /// A digest of what the window shows at four moments of it, so that two builds can be shown to draw the same.
    std::uint64_t shownDigest = 0;
    /// At its end, the largest difference of a channel between what the window shows and what a whole frame draws.
    int worstDifference = 0;
};

/// A guest logs in and leaves the lobby alone for `settle` seconds of the client's clock, and then for `seconds`
/// more, which are measured: every frame drawn at 1920 x 1080, on the steppable clock, in this process.
LobbyRestFigures measureLobbyRest(double settle, double seconds);

} // namespace zandrel::bench
