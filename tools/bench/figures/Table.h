#pragma once

#include "tools/bench/figures/Samples.h"

namespace zandrel::bench {

struct TableFigures {
    /// Milliseconds of each drawn frame while the cards are dealt, the work of the frame included.
    Samples dealFrames;
    /// Milliseconds of each frame of the first hand, drawing included, with all that is drawn for the first time.
    Samples handFrames;
    /// Milliseconds of the work of the same frames, without the drawing.
    Samples handUpdates;
    double residentMb = 0;
};

/// A guest sits at a table of six, and plays `hands` hands by taps and drags against the sandbox, in this process.
/// Every frame of the first `drawnHands` is drawn; later, one in ten seconds of the game's time.
TableFigures measureTable(int hands, int drawnHands);

} // namespace zandrel::bench
