/*
 * Checks calendar periods, tagged timers and pooled calls against a clock that moves only when a
 * test moves it. Time passes through step() and frame(), which run what has come due, and
 * callbacks append to one string to show order and count.
 */
#include "foundation/Calendar.h"
#include "foundation/SchedulerPool.h"
#include "foundation/TimerProxy.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using namespace ExternalFun;
using ::testing::ElementsAre;

class Time : public RuntimeTest {
protected:
    // The date is read as local time, and the clock advances by the difference from now.
    void goTo(const CalendarTime& local) { clock.advance(static_cast<double>(clock.toEpoch(local) - clock.now())); }
    TimerProxy::Callback record() {
        return [this](const std::string& tag) { runs += tag; };
    }

    TimerProxy& timers = TimerProxy::getInstance();
    std::string runs;
};

TEST_F(Time, PeriodsEndAtLocalMidnight) {
    // This is a Sunday, day 7, with one hour left of both day and week. One day and two hours
    // ahead therefore means 02:00 on Monday, 3 hours away.
    goTo({.year = 2025, .month = 3, .day = 16, .hour = 23});
    EXPECT_EQ(getWeekNum(), 7);
    EXPECT_EQ(GetLastTime(TimeType::WEEK), 3600);
    EXPECT_EQ(GetFutureTime(1, 2), clock.now() + 3 * 3600);

    clock.advance(3600);
    EXPECT_EQ(GetLastTime(TimeType::TODAY), 86'400);
    EXPECT_EQ(GetLastTime(TimeType::WEEK), 7 * 86'400);

    goTo({.year = 2025, .month = 12, .day = 30, .hour = 12});
    EXPECT_EQ(GetLastTime(TimeType::MONTH), 36 * 3600);
    goTo({.year = 2028, .month = 2, .day = 1});
    EXPECT_EQ(getMonthDay(), 29);
}

TEST_F(Time, ATimerHoldsItsTagUntilItHasRunOut) {
    EXPECT_TRUE(timers.addTimer("a", record(), 1, 2));
    EXPECT_FALSE(timers.addTimer("a", record()));
    // A timer with no runs to make is refused.
    EXPECT_FALSE(timers.addTimer("b", record(), 1, 0));
    step(1.9);
    EXPECT_EQ(runs, "a");
    step(0.1);
    EXPECT_EQ(runs, "aa");
    EXPECT_FALSE(timers.hasTimer("a"));
}

TEST_F(Time, ADelayOfZeroCostsAFrameAndANegativeOneDoesNot) {
    timers.addTimer("a", record(), 0, TimerProxy::forever, 0);
    // A delay of -1 lets "b" run in the first frame, while "a" with 0 waits for the second.
    timers.addTimer("b", record(), 0, 1, -1);
    frame();
    EXPECT_EQ(runs, "b");
    frame();
    frame();
    EXPECT_EQ(runs, "baa");
}

TEST_F(Time, ACallbackMayRemoveAndAddTimers) {
    timers.addTimer("a", [this](const std::string& tag) {
        timers.removeTimer("b");
        // A running timer still holds its tag, so the new one is accepted only after the removal.
        EXPECT_FALSE(timers.addTimer(tag, record()));
        timers.removeTimer(tag);
        EXPECT_TRUE(timers.addTimer(tag, record()));
    });
    timers.addTimer("b", record());
    step(1);
    // The first callback writes nothing itself: this "a" comes from the timer it added, which ran
    // within the same step, while "b" was removed before its turn.
    EXPECT_EQ(runs, "a");
}

TEST_F(Time, ATimerThatThrowsStillEndsAndStopsNoOther) {
    timers.addTimer("a", [](const std::string&) { throw std::runtime_error("broken"); });
    timers.addTimer("b", record());
    step(1);
    EXPECT_EQ(runs, "b");
    EXPECT_THAT(takeErrors(), ElementsAre("a: broken"));
}

TEST_F(Time, APoolsCallsEndWhenClearedOrWhenTheySaySo) {
    SchedulerPool pool;
    pool.clear(pool.delayCall([this] { runs += "x"; }, 0.1));
    EXPECT_EQ(pool.delayCall([this] { runs += "d"; }, 0.1), 2);
    // The call receives its id, 3, and repeats while it returns true: "d3" and "d33" are shorter
    // than 4, "d333" ends it.
    pool.loopCall([this](int id) { return (runs += std::to_string(id)).size() < 4; }, 0.2);
    step(2);
    EXPECT_EQ(runs, "d333");
    EXPECT_TRUE(pool.isEmpty());
}

} // namespace
} // namespace zandrel
