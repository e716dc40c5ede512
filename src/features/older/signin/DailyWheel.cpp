/*
 * Works out what the bonus wheel shows, without touching a screen: the gift boxes, the progress
 * bar's fill and the timed moves of the highlight. `seriesView` walks the gifts once and hands the
 * last one reached and the next one due to `progressOf`. `spinSteps` depends on the stop tile
 * alone.
 */
#include "features/older/signin/DailyWheel.h"

#include <algorithm>
#include <array>

namespace zandrel::dailywheel {
namespace {

// Of the progress bar, in percent: where each reached gift stands, and the middle of each stretch between them.
constexpr std::array<float, 6> marks{16, 32, 49, 67, 83, 100};
constexpr std::array<float, 7> between{6, 23, 40, 57, 75, 91, 100};

// The first lap takes `speedUp` off eight times, 0.48 in all, which leaves a delay of 0.02. A
// larger `speedUp` or more tiles would push the delay below zero.
constexpr double firstDelay = 0.5;
constexpr double speedUp = 0.06;
constexpr double slowDown = 0.08;
constexpr int lastLap = 3;

float progressOf(int series, const SeriesView& view) {
    if (series <= 0) {
        return 0;
    }
    // With gifts on days 3 and 7 and a series of 5, the divisor is 7 - 1 - 3 = 3 and the share
    // 2/3, so the bar stands at 16 + 2/3 * (23 - 16), about 20.7. On day 6 the share is 1 and the
    // bar waits at 23 until the gift is reached.
    const float divisor = static_cast<float>(view.nextDay - 1 - view.lastReachedDay);
    // Gifts out of order, or none after the series, leave nothing to measure the stretch by.
    const float share = divisor == 0 ? 1.0F : static_cast<float>(series - view.lastReachedDay) / divisor;
    if (view.reached == 0) {
        return share * between[0];
    }
    const auto reached = static_cast<std::size_t>(std::min<int>(view.reached, marks.size()));
    if (reached >= marks.size()) {
        return marks.back();
    }
    return marks[reached - 1] + share * (between[reached] - marks[reached - 1]);
}

} // namespace

SeriesView seriesView(const CMD_GP_CheckInInfo& info, const std::vector<tagCumulativeReward>& gifts) {
    SeriesView view;
    const int series = info.wSeriesDate;
    for (std::size_t i = 0; i < gifts.size() && i < view.boxes.size(); ++i) {
        const tagCumulativeReward& gift = gifts[i];
        BoxState& box = view.boxes[i];
        box.bound = true;
        if (std::ranges::find(info.nGotPackageID, gift.nNeedDay) != info.nGotPackageID.end()) {
            box.claimed = true;
        }
        if (!box.claimed && info.nGotPackageID.at(i) == 0 && gift.nNeedDay <= series) {
            box.ready = true;
        }
        if (gift.nNeedDay <= series) {
            view.reached = static_cast<int>(i) + 1;
            view.lastReachedDay = gift.nNeedDay;
        }
        // A gift due exactly on the series' day is both the last reached and the next, which makes
        // the share 0 and puts the bar right on that gift's mark.
        if (view.nextDay == 0 && gift.nNeedDay >= series) {
            view.nextDay = gift.nNeedDay;
        }
    }
    view.percent = std::clamp(progressOf(series, view), 0.0F, 100.0F);
    return view;
}

std::vector<SpinStep> spinSteps(int stopTile) {
    std::vector<SpinStep> steps;
    // A tile outside the wheel would never match in the loop below, which has no other way out.
    if (stopTile < 1 || stopTile > tileCount) {
        return steps;
    }
    int tile = 1;
    int lap = 0;
    double delay = firstDelay;
    while (true) {
        if (tile > tileCount) {
            tile = 1;
            ++lap;
        }
        if (lap == 0) {
            delay -= speedUp;
        } else if (lap > 2 && tile > stopTile) {
            // Slowing starts in lap 3, past the stop tile. For tile 3 the five moves to tiles 4 to
            // 8 raise the delay from 0.02 to 0.42, and lap 4 keeps that pace up to tile 3: 4 * 8 +
            // 3 = 35 steps.
            delay += slowDown;
        }
        steps.push_back({tile, delay});
        if (lap > lastLap && tile == stopTile) {
            return steps;
        }
        ++tile;
    }
}

} // namespace zandrel::dailywheel
