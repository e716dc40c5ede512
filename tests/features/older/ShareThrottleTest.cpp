#include "features/older/share/ComponentShareLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ShareThrottleTest, HoldsBackPressesInTheSameOrTheNextSecond) {
    ShareThrottle throttle;
    EXPECT_TRUE(throttle.accept(100));
    EXPECT_FALSE(throttle.accept(100));
    EXPECT_FALSE(throttle.accept(101));
    EXPECT_TRUE(throttle.accept(102));
    EXPECT_FALSE(throttle.accept(103)); // measured from the last press carried out
    EXPECT_TRUE(throttle.accept(104));
}

} // namespace
} // namespace zandrel
