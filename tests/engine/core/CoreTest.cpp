/*
 * Exercises events and signals, the scheduler, lifetimes and singletons, the clock and UTF-8
 * handling, mostly where something changes in the middle of its own work. Listeners cancel, join,
 * throw or destroy their source while it calls them. Scheduler tests move time by hand with frames
 * and ticks, so their counts are exact.
 */
#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "engine/core/Utf8.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using CoreTest = RuntimeTest;

// The first listener adds "1", cancels the second, joins a late one and throws, which is reported
// and stops no one else. The third adds the value 3 and removes all, so the fourth is silent. The
// late one was not there when the dispatch began.
TEST_F(CoreTest, ADispatchSurvivesListenersThatLeaveJoinAndThrow) {
    constexpr EventKey<int> e{"e"};
    std::string heard;
    Subscription second;
    Subscription late;
    const auto first = events().listen(e, [&](int) {
        heard += '1';
        second.cancel();
        late = events().listen("e", [&](const std::any&) { heard += 'L'; });
        throw std::runtime_error("broken");
    });
    second = events().listen(e, [&](int) { heard += '2'; });
    const auto third = events().listen(e, [&](int value) {
        heard += std::to_string(value);
        events().removeAllListeners();
    });
    const auto fourth = events().listen(e, [&](int) { heard += '4'; });

    events().dispatch(e, 3);

    EXPECT_EQ(heard, "13");
    EXPECT_THAT(takeErrors(), ElementsAre("listener: broken"));
}

TEST_F(CoreTest, ASignalCallsThoseConnectedWhenItBeganUntilItIsClearedOrEnds) {
    auto signal = std::make_unique<Signal<int>>();
    std::string heard;
    Subscription second;
    Subscription late;
    const auto first = signal->connect([&](int value) {
        heard += 'a' + std::to_string(value);
        second.cancel();
        // Assigning the new subscription cancels the one held before. In the inner emit that is
        // the listener which the outer emit had connected, so no "L" is heard.
        late = signal->connect([&](int) { heard += 'L'; });
        if (value == 1) {
            signal->emit(2); // within itself, where the late one made before is cancelled before its turn
        }
    });
    second = signal->connect([&](int) { heard += 'b'; });
    const auto third = signal->connect([&](int value) {
        heard += 'c' + std::to_string(value);
        if (value == 3) {
            signal->clear();
        }
    });
    const auto fourth = signal->connect([&](int) { heard += 'd'; });
    signal->emit(1);
    // The outer emit gives "a1", the inner one runs whole as "a2c2d", and the outer then goes on
    // with "c1d".
    EXPECT_EQ(heard, "a1a2c2dc1d");
    heard.clear();
    signal->emit(3);
    EXPECT_EQ(heard, "a3c3");
    heard.clear();
    const auto again = signal->connect([&](int value) { heard += 'e' + std::to_string(value); });
    // Destroys the signal while it is emitting: the listener after this one must not be called,
    // nor the dead signal read.
    const auto ends = signal->connect([&](int) { signal.reset(); });
    const auto after = signal->connect([&](int) { heard += 'f'; });
    signal->emit(4);
    EXPECT_EQ(heard, "e4");
    EXPECT_EQ(signal, nullptr);
}

TEST_F(CoreTest, TimersKeepTheirBeatAndEndWithTheirHandles) {
    int seconds = 0;
    int posted = 0;
    const auto ticking = scheduler().every(1, [&] { ++seconds; });
    (void)scheduler().after(0.5, [] { ADD_FAILURE() << "its handle has gone"; });
    // Work posted from posted work waits for the next round, so one frame leaves the count at 0.
    scheduler().post([&] { scheduler().post([&] { ++posted; }); });

    frame();
    EXPECT_EQ(posted, 0);
    // One frame has passed already, so the rest brings the time to ten seconds in all.
    step(10 - frameSeconds);
    EXPECT_EQ(seconds, 10);
    EXPECT_EQ(posted, 1);

    runtime().frame(900);
    frame();
    EXPECT_EQ(seconds, 11) << "a long frame does not make a burst";
    EXPECT_EQ(scheduler().timerCount(), 1);
}

// The time to the next timer counts the pump, while the time to wake leaves it out as long as its
// second function says that there is no work.
TEST_F(CoreTest, TheSoonestTimerFollowsCancellationsAndATimerWithNoWorkWakesNoOne) {
    std::string ran;
    bool work = false;
    auto first = scheduler().after(1, [&] { ran += "1"; });
    const auto second = scheduler().after(2, [&] { ran += "2"; });
    const auto pump = scheduler().every(
        0.5, [&] { ran += "p"; }, [&] { return work; });
    EXPECT_EQ(scheduler().timeToNext(), 0.5);
    EXPECT_EQ(scheduler().timeToWake(), 1) << "a pump with nothing to hand on";
    work = true;
    EXPECT_EQ(scheduler().timeToWake(), 0.5);

    work = false;
    first.cancel();
    EXPECT_EQ(scheduler().timeToWake(), 2) << "the soonest has gone";
    const auto sooner = scheduler().after(0.25, [&] { ran += "s"; });
    EXPECT_EQ(scheduler().timeToWake(), 0.25);

    scheduler().tick(0.25);
    scheduler().tick(0.25);
    EXPECT_EQ(ran, "sp") << "a turn that reaches the pump's beat runs it, work or none";
    // The time is now 2, and the pump has missed beats at 1, 1.5 and 2. It runs once for them,
    // then the timer due at 2 runs, hence "p2".
    scheduler().tick(1.5);
    EXPECT_EQ(ran, "spp2");
    EXPECT_EQ(scheduler().timeToNext(), 0.5);
    EXPECT_EQ(scheduler().timeToWake(), std::nullopt);
}

TEST_F(CoreTest, ATimerThatEndsLetsGoOfItsCallbackWithinTheNextTick) {
    struct Trace {
        explicit Trace(std::shared_ptr<int> ran) : ran(std::move(ran)) {}
        Trace(const Trace&) = delete;
        Trace& operator=(const Trace&) = delete;
        // Posts to the scheduler while the scheduler is itself letting go of a timer, so its lists
        // must bear being added to at that moment.
        ~Trace() {
            scheduler().post([ran = ran] { ++*ran; });
        }
        std::shared_ptr<int> ran;
    };
    const auto ran = std::make_shared<int>(0);
    auto held = std::make_shared<Trace>(ran);
    const std::weak_ptr<Trace> watched = held;
    // The callback now holds the sole reference, so the trace dies exactly when the scheduler
    // drops the callback.
    auto timer = scheduler().after(60, [held = std::move(held)] {});
    timer.cancel();
    frame();
    EXPECT_TRUE(watched.expired()) << "a cancelled timer waits no longer than a tick";
    frame();
    EXPECT_EQ(*ran, 1) << "a timer made while one goes is kept";
}

// Once the owner has gone the wrapper returns a default value without calling the function:
// isEven(2) turns false though 2 is even.
TEST(Lifetime, AGuardedCallbackStopsWithItsOwner) {
    auto owner = std::make_unique<Lifetime>();
    const std::function<bool(int)> isEven = whileAlive(*owner, [](int number) { return number % 2 == 0; });
    EXPECT_TRUE(isEven(2));
    owner.reset();
    EXPECT_FALSE(isEven(2));
}

struct Register : Singleton<Register> {
    int entries = 0;
};
// The clerk's constructor asks for the register, so the register is finished first and must end
// last. The destructor checks that it is still there.
struct Clerk : Singleton<Clerk> {
    Clerk() { ++Register::getInstance().entries; }
    ~Clerk() { EXPECT_NE(Register::findInstance(), nullptr); }
};

TEST(Runtime, SingletonsEndWithEachRunNewestFirst) {
    const SteppableClock clock;
    for (int run = 0; run < 2; ++run) {
        const Runtime application(clock, 1);
        Clerk::getInstance();
        // A register kept from the first run would count 2 entries in the second.
        EXPECT_EQ(Register::getInstance().entries, 1);
    }
    EXPECT_EQ(Register::findInstance(), nullptr);
}

TEST(Clock, TheDayTurnsAtLocalMidnight) {
    SteppableClock clock;
    const auto noon = clock.now();
    EXPECT_EQ(clock.toEpoch(clock.localTime()), noon);
    clock.advance(12 * 3600 - 1);
    EXPECT_EQ(clock.localTime().format("%F %T"), "2025-03-10 23:59:59");
    EXPECT_EQ(clock.localDay(clock.now()), clock.localDay(noon));
    EXPECT_EQ(clock.localDay(clock.now() + 1), clock.localDay(noon) + 1);
    // A time too far ahead for the calendar is held at the year 9999.
    EXPECT_EQ(clock.localTime(INT64_MAX).year, 9999);
}

TEST(Utf8, WalksWholeCharactersAndReplacesBrokenOnes) {
    EXPECT_THAT(utf8::split("aé₹🎁"), ElementsAre("a", "é", "₹", "🎁"));
    // The limit counts characters and not bytes: two of these signs take six bytes.
    EXPECT_EQ(utf8::prefix("₹₹₹", 2), "₹₹");
    EXPECT_EQ(utf8::sanitized("aé₹🎁"), "aé₹🎁");
    // A stray continuation byte, a cut sequence, an overlong form, a surrogate, a value past the
    // last code point and a byte that UTF-8 does not use. Each bad byte gives one replacement, so
    // the cut sequence of two bytes gives two.
    for (const std::string_view broken : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(utf8::decode(broken), std::u32string(broken.size(), utf8::replacement));
    }
}

} // namespace
} // namespace zandrel
