#pragma once

#include "engine/io/Disk.h"
#include "tools/bench/figures/Samples.h"

namespace zandrel::bench {

struct StartupFigures {
    /// Milliseconds from starting the process to the end of drawing the welcome screen's first frame, in starts
    /// after the first, which unpacks the resources.
    Samples firstFrames;
    /// Of one core, while a player sits at a table and waits for the next hand: a still screen, with the links to the
    /// login and the game server open.
    double idleCpuPercent = 0;
    /// Of one core, while a player who has logged in is left alone in the lobby.
    double lobbyIdleCpuPercent = 0;
};

struct StartupOptions {
    Path client; ///< zandrel-bench-client
    int starts = 5;
    double idleSeconds = 10;
};

/// Runs the client as a program of its own, in real time, with SDL's dummy display, on which the software renderer
/// still draws every frame. The sandbox serves it from a thread of this process.
StartupFigures measureStartup(const StartupOptions& options);

} // namespace zandrel::bench
