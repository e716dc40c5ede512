#pragma once

#include "tools/bench/arrange/HandGenerator.h"

namespace zandrel::bench {

struct ArrangeTiming {
    double medianMs = 0;
    double p99Ms = 0;
    double worstMs = 0;
};

/// Times the whole arranging call (quick regroup, full search, layout) on ungrouped hands of 14 cards, always the
/// same ones.
ArrangeTiming measureArrange(HandStyle style, std::size_t hands = 10'000);

} // namespace zandrel::bench
