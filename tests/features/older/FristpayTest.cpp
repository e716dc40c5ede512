#include "features/older/cash/FristpayLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(FristpayTest, AmountsTakeTheirShortestPlainForm) {
    EXPECT_EQ(shortRupees(100), "₹100");
    EXPECT_EQ(shortRupees(99 * 33 / 100.0), "₹32.67");
    EXPECT_EQ(shortRupees(99 + 99 * 33 / 100.0), "₹131.67");
    EXPECT_EQ(shortRupees(0.1 + 0.2), "₹0.3");
}

} // namespace
} // namespace zandrel
