#pragma once

#include "tools/bench/figures/Samples.h"

namespace zandrel::bench {

/// The least that a table's frame could cost: SDL's software renderer, on a window-sized surface, copies one
/// background and 40 cards scaled from larger pictures, and nothing else. In milliseconds a frame.
Samples bareLoopFrames(int width, int height, int frames);

} // namespace zandrel::bench
