#pragma once

#include "protocol/CheckInRecords.h"

#include <vector>

namespace zandrel::dailywheel {

inline constexpr int tileCount = 8;
inline constexpr int boxCount = 8;

/// What a gift box shows.
struct BoxState {
    bool bound = false;   ///< A gift of the series belongs to it.
    bool claimed = false; ///< Its gift has been claimed.
    bool ready = false;   ///< Its gift is reached and can be claimed.
};

/// The boxes, and where the series stands among the gifts.
struct SeriesView {
    std::vector<BoxState> boxes = std::vector<BoxState>(boxCount);
    int reached = 0; ///< The last gift reached, from 1; 0 for none.
    int lastReachedDay = 0;
    int nextDay = 0;   ///< The first gift's day count not below the series; 0 for none.
    float percent = 0; ///< Of the progress bar, from 0 to 100.
};

/// The gifts are expected in ascending order of their day counts.
SeriesView seriesView(const CMD_GP_CheckInInfo& info, const std::vector<tagCumulativeReward>& gifts);

/// One move of the highlight: to `tile` (from 1), after `delay` seconds.
struct SpinStep {
    int tile = 1;
    double delay = 0;
};

/// The moves of a spin that stops on `stopTile`: the first lap speeds up, the fourth lap stops on the tile.
std::vector<SpinStep> spinSteps(int stopTile);

} // namespace zandrel::dailywheel
