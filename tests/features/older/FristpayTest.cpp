/*
 * Checks how rupee amounts are written and how a recharge offer's total and percentage are worked
 * out.
 */
#include "features/older/cash/FristpayLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(FristpayTest, AmountsTakeTheirShortestPlainForm) {
    EXPECT_EQ(shortRupees(100), "₹100");
    EXPECT_EQ(shortRupees(99 * 33 / 100.0), "₹32.67");
    EXPECT_EQ(shortRupees(99 + 99 * 33 / 100.0), "₹131.67");
    // The sum in binary is slightly above 0.3, and that tail must not show.
    EXPECT_EQ(shortRupees(0.1 + 0.2), "₹0.3");
}

} // namespace
} // namespace zandrel

#include "features/older/cash/RechargeActivityLayer.h"

namespace zandrel {
namespace {

// The percentage is the total over the cash, so 100 with presents of 10 and 20 gives 130 and not
// 30. No cash gives 0 instead of a division by zero.
TEST(RechargeOfferTest, ThePercentCountsTheWholeTotal) {
    const auto tenAndTwenty = rechargeOfferValue({.Score = 10000, .FristPresent = 10, .PresentScore = 20});
    EXPECT_DOUBLE_EQ(tenAndTwenty.cash, 100);
    EXPECT_DOUBLE_EQ(tenAndTwenty.total(), 130);
    EXPECT_DOUBLE_EQ(tenAndTwenty.percent(), 130);
    EXPECT_DOUBLE_EQ(rechargeOfferValue({.Score = 10000, .FristPresent = 50}).percent(), 150);
    EXPECT_DOUBLE_EQ(rechargeOfferValue({}).percent(), 0);
}

} // namespace
} // namespace zandrel
