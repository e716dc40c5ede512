#include "engine/core/Singleton.h"
#include "engine/core/Utf8.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using CoreTest = RuntimeTest;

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

TEST_F(CoreTest, TimersKeepTheirBeatAndEndWithTheirHandles) {
    int seconds = 0;
    int posted = 0;
    const auto ticking = scheduler().every(1, [&] { ++seconds; });
    (void)scheduler().after(0.5, [] { ADD_FAILURE() << "its handle has gone"; });
    scheduler().post([&] { scheduler().post([&] { ++posted; }); });

    frame();
    EXPECT_EQ(posted, 0);
    step(10 - frameSeconds);
    EXPECT_EQ(seconds, 10);
    EXPECT_EQ(posted, 1);

    runtime().frame(900);
    frame();
    EXPECT_EQ(seconds, 11) << "a long frame does not make a burst";
    EXPECT_EQ(scheduler().timerCount(), 1);
}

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
struct Clerk : Singleton<Clerk> {
    Clerk() { ++Register::getInstance().entries; }
    ~Clerk() { EXPECT_NE(Register::findInstance(), nullptr); }
};

TEST(Runtime, SingletonsEndWithEachRunNewestFirst) {
    const SteppableClock clock;
    for (int run = 0; run < 2; ++run) {
        const Runtime application(clock, 1);
        Clerk::getInstance();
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
    EXPECT_EQ(clock.localTime(INT64_MAX).year, 9999);
}

TEST(Utf8, WalksWholeCharactersAndReplacesBrokenOnes) {
    EXPECT_THAT(utf8::split("aé₹🎁"), ElementsAre("a", "é", "₹", "🎁"));
    EXPECT_EQ(utf8::prefix("₹₹₹", 2), "₹₹");
    EXPECT_EQ(utf8::sanitized("aé₹🎁"), "aé₹🎁");
    for (const std::string_view broken : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(utf8::decode(broken), std::u32string(broken.size(), utf8::replacement));
    }
}

} // namespace
} // namespace zandrel
