/*
 * Checks the sums and conditions behind deposits, the bankruptcy wheel, the rebate, VIP cards and
 * VIP gifts. The offer rules are called directly with small hand-built records and need no scene
 * or clock. The gift tests run on the runtime fixture and move its clock to chosen local times, in
 * ascending order within a test, before asking what is due or shown.
 */
#include "features/cash/Figures.h"
#include "features/cash/OfferRules.h"
#include "features/cash/VipGiftRules.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel::cash {
namespace {

TEST(OfferRules, ADepositShowsFractionsWithoutRoundingNoise) {
    const PayPackage package{.PayPrice = 110, .Score = 11000, .FristPresent = 1.1, .PresentScore = 25};
    // The cash back is 1.1 percent of 110, which is 1.21, and the bonus is 25 percent, which is
    // 27.5. The advertised total adds both to the price: 110 + 1.21 + 27.5 = 138.71.
    EXPECT_EQ(price(gainOf(package).cashBack), "₹1.21");
    EXPECT_EQ(price(gainOf(package).bonus), "₹27.5");
    EXPECT_EQ(plainNumber(advertisedTotal(package)), "138.71");
    EXPECT_EQ(plainNumber(10'000'000), "10000000");
}

TEST(OfferRules, TheDefaultDepositIsTheFirstThatReachesThePreferredPrice) {
    const PayPackages packages{{.PayPrice = 100}, {.PayPrice = 300}, {.PayPrice = 500}};
    // 150 picks 300, the first price not below it, and 500 matches itself. Zero and a preference
    // above every package both fall back to 1000.
    for (const auto& [preferred, chosen] : std::map<int, int>{{0, 1000}, {150, 300}, {500, 500}, {600, 1000}}) {
        EXPECT_EQ(defaultDepositPrice(packages, preferred), chosen) << preferred;
    }
}

TEST(OfferRules, OnlyAnExactMultipleOfTheLossWinsTheWheel) {
    BankruptcyLotteryOffer offer{.lLoseScore = -5000, .wPresentMultiple = {10, 8, 5, 0}};
    // The loss of 5000 times 5 is 25000, and the 5 stands at index 2.
    EXPECT_EQ(winningMultiplier(offer, 25000), 2U);
    for (const Money credit : {25001, 0, -25000}) {
        EXPECT_EQ(winningMultiplier(offer, credit), std::nullopt) << credit;
    }
    // The smallest Money has no positive counterpart, so its size cannot be had by negating it.
    offer.lLoseScore = std::numeric_limits<Money>::min();
    EXPECT_EQ(winningMultiplier(offer, 25000), std::nullopt);
}

TEST(OfferRules, TheWheelStopsWellInsideItsSector) {
    Random random(1);
    for (int spin = 0; spin < 400; ++spin) {
        const int sector = spin % 4 + 1;
        const int degrees = spinDegrees(sector, random);
        // Eight to fourteen full turns, then a stop at least 10 degrees from either edge of the
        // 90-degree sector; sector 3 gives 190 to 260.
        EXPECT_THAT(degrees / 360, testing::AllOf(testing::Ge(8), testing::Le(14)));
        EXPECT_THAT(degrees % 360 - (sector - 1) * 90, testing::AllOf(testing::Ge(10), testing::Le(80)));
    }
}

TEST(OfferRules, TheRebateIsAWholePercentageOfTheFirstDay) {
    // 70000 over the first day's 30000 is 233.3 percent, cut to 233.
    EXPECT_EQ(rebatePercent({0, 0, 30000, 10000, 30000}), 233);
    EXPECT_EQ(rebatePercent({0, 0, 4'000'000'000, 4'000'000'000, 0}), 200);
    EXPECT_EQ(rebatePercent({0, 0, 0, 10000, 10000}), std::nullopt);
}

TEST(OfferRules, ANewVipCardNeedsTheOldOnesLastDayCollected) {
    const auto mayBuy = [](int days, int collected) {
        return mayBuyVipCard({.AccountBonus = {{.GoldType = 36, .IsReceive = collected}}, .VIPDay = days});
    };
    EXPECT_TRUE(mayBuy(0, 0));
    EXPECT_TRUE(mayBuy(1, 1));
    EXPECT_FALSE(mayBuy(1, 0));
    EXPECT_FALSE(mayBuy(3, 1));
}

TEST(VipGiftWeeks, RunAcrossTheNewYear) {
    const auto day = [](int year, int month, int date) { return CalendarTime{year, month, date}.utcSeconds(); };
    EXPECT_TRUE(is_same_week(day(2024, 12, 30), day(2025, 1, 2)));
    // Both days carry ISO week number 52, but of different years.
    EXPECT_FALSE(is_same_week(day(2022, 1, 2), day(2022, 12, 27)));
    EXPECT_FALSE(is_same_week(day(2025, 3, 9), day(2025, 3, 10)));
}

class VipGiftTest : public RuntimeTest {
protected:
    void goTo(const CalendarTime& local) { clock.advance(static_cast<double>(clock.toEpoch(local) - clock.now())); }
};

TEST_F(VipGiftTest, EachGiftComesDueWithItsOwnPeriod) {
    // The claim time is captured once, so every date below is measured against the same claim.
    const auto dueAt = [this, claimed = clock.now()](const CalendarTime& local) {
        goTo(local);
        return std::array{isReward(VipGift::DAY_REWORD, claimed), isReward(VipGift::WEEK_REWORD, claimed),
                          isReward(VipGift::MONTHLY_REWORD, claimed)};
    };
    EXPECT_EQ(dueAt({2025, 3, 10, 23, 59}), (std::array{false, false, false}));
    EXPECT_EQ(dueAt({2025, 3, 11}), (std::array{true, false, false}));
    EXPECT_EQ(dueAt({2025, 3, 17, 6}), (std::array{true, true, false}));
    EXPECT_EQ(dueAt({2026, 1, 1}), (std::array{true, true, true}));
}

TEST_F(VipGiftTest, ADateGivesWayToACountdownOnTheLastDay) {
    const auto textsAt = [this](const CalendarTime& local) {
        goTo(local);
        return nextGiftText(VipGift::DAY_REWORD) + " " + nextGiftText(VipGift::WEEK_REWORD) + " " +
               nextGiftText(VipGift::MONTHLY_REWORD);
    };
    EXPECT_EQ(textsAt({2025, 3, 12}), "24:00:00 2025-03-17 2025-04-01");
    // This Sunday also ends its month, so all three count down to the same midnight.
    EXPECT_EQ(textsAt({2025, 11, 30, 10, 20}), "13:40:00 13:40:00 13:40:00");
    EXPECT_EQ(textsAt({2025, 12, 30, 12}), "12:00:00 2026-01-05 2026-01-01");
}

} // namespace
} // namespace zandrel::cash
