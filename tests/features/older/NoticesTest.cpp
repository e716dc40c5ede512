/*
 * Checks the trumpet count's cap and the order in which a broadcast text is objected to.
 */
#include "features/older/plaza/PlazaNoticeLayer.h"

#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using NoticesTest = RuntimeTest;

TEST_F(NoticesTest, TheTrumpetCountStopsAt9999) {
    EXPECT_EQ(trumpetCountText(12345), "9999");
    EXPECT_EQ(trumpetCountText(9999), "9999");
    EXPECT_EQ(trumpetCountText(7), "7");
}

TEST_F(NoticesTest, ABroadcastIsCheckedForEmptinessFirstAndEmojiBeforeWords) {
    // Blanks alone count as empty. The assertion comes first because the lines below dereference
    // the result; the differing seconds tell the two objections apart.
    ASSERT_TRUE(broadcastObjection(" \t "));
    EXPECT_EQ(broadcastObjection(" \t ")->text, "喇叭内容不能为空");
    EXPECT_EQ(broadcastObjection(" \t ")->seconds, 3);
    ASSERT_TRUE(broadcastObjection("good luck 😀"));
    EXPECT_EQ(broadcastObjection("good luck 😀")->seconds, 2);
    EXPECT_FALSE(broadcastObjection("good luck, all"));
}

} // namespace
} // namespace zandrel
