#pragma once

#include "tools/bench/figures/Samples.h"

namespace zandrel::bench {

struct LobbyRestFigures {
    /// The client thread's processor time of each turn (its work and, when drawn, its drawing), in microseconds.
    Samples turns;
    /// Of those, the turns that drew something.
    Samples drawnTurns;
    /// All of it, in seconds.
    double cpuSeconds = 0;
};

/// A guest logs in and leaves the lobby alone for `settle` seconds of the client's clock, and then for `seconds`
/// more, which are measured: every frame drawn at 1920 x 1080, on the steppable clock, in this process.
LobbyRestFigures measureLobbyRest(double settle, double seconds);

} // namespace zandrel::bench
