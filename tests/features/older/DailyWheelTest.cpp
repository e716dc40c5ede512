/*
 * Checks the sign-in wheel's timing and the progress view over the cumulative gifts. Both are
 * computed from plain values, without a scene.
 */
#include "features/older/signin/DailyWheel.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using dailywheel::seriesView;
using dailywheel::spinSteps;

TEST(DailyWheelTest, TheSpinSpeedsUpThenSlowsPastTheStopTile) {
    const auto toEight = spinSteps(8);
    // Five laps of eight tiles; a stop on tile 1 takes four laps and one more step, 33.
    ASSERT_EQ(toEight.size(), 40U);
    EXPECT_NEAR(toEight.front().delay, 0.44, 1e-9);
    EXPECT_NEAR(toEight[7].delay, 0.02, 1e-9);
    EXPECT_NEAR(toEight.back().delay, 0.02, 1e-9);
    EXPECT_EQ(toEight.back().tile, 8);

    const auto toOne = spinSteps(1);
    ASSERT_EQ(toOne.size(), 33U);
    EXPECT_NEAR(toOne[25].delay, 0.10, 1e-9); // lap 3, tile 2
    // The last lap slows by 0.08 a tile: 0.10 at tile 2 plus 6 * 0.08 gives 0.58.
    EXPECT_NEAR(toOne[31].delay, 0.58, 1e-9); // lap 3, tile 8
    EXPECT_NEAR(toOne.back().delay, 0.58, 1e-9);
    EXPECT_EQ(toOne.back().tile, 1);
    EXPECT_TRUE(spinSteps(0).empty());
}

TEST(DailyWheelTest, BoxesAndBarFollowTheSeries) {
    const std::vector<tagCumulativeReward> gifts{{101, 3, ""}, {102, 7, ""}, {103, 15, ""}};
    CMD_GP_CheckInInfo info{.wSeriesDate = 5};
    // A claimed gift is recorded by its day, 3, and not by its package number, 101.
    info.nGotPackageID[0] = 3;
    const auto view = seriesView(info, gifts);
    EXPECT_TRUE(view.boxes[0].claimed);
    EXPECT_FALSE(view.boxes[0].ready);
    EXPECT_FALSE(view.boxes[1].ready);
    EXPECT_FALSE(view.boxes[3].bound);
    EXPECT_EQ(view.reached, 1);
    EXPECT_EQ(view.nextDay, 7);
    // The first mark, and two of the three days to the next gift's stretch.
    EXPECT_NEAR(view.percent, 16 + 2.0F / 3 * (23 - 16), 1e-4);

    info.nGotPackageID[0] = 0;
    EXPECT_TRUE(seriesView(info, gifts).boxes[0].ready);
}

TEST(DailyWheelTest, WithoutGiftsTheBarStaysEmpty) {
    EXPECT_EQ(seriesView(CMD_GP_CheckInInfo{.wSeriesDate = 4}, {}).percent, 0);
    EXPECT_EQ(seriesView(CMD_GP_CheckInInfo{}, {{1, 3, ""}}).percent, 0);
}

} // namespace
} // namespace zandrel
