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

struct LobbyRestOptions {
    /// How long the lobby is left alone before the measure begins, and how long the measure lasts, in seconds of
    /// the client's clock.
    double settle = 10;
    double seconds = 60;
    /// Before each frame measured, the caches are filled with other memory, as a client that sleeps between its
    /// frames finds them in real time; the filling itself is not measured.
    bool cold = false;
};

/// A guest logs in and leaves the lobby alone for a while, and then for a while more, which is measured: every frame
/// drawn at 1920 x 1080, on the steppable clock, in this process.
LobbyRestFigures measureLobbyRest(const LobbyRestOptions& options);

} // namespace zandrel::bench
