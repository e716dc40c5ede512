/*
 * Checks the paging of the referral lists: page sizes come from the display, and each reply's
 * total and row count decide which buttons are enabled. A pager has to receive a reply before its
 * buttons mean anything.
 */
#include "features/older/referral/AgentPager.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(AgentPagerTest, PageSizesGrowWithTheDisplay) {
    EXPECT_EQ(agentPageSizes(0).rewards, 11);
    EXPECT_EQ(agentPageSizes(0).referrals, 10);
    EXPECT_EQ(agentPageSizes(420).rewards, 16);
    EXPECT_EQ(agentPageSizes(420).referrals, 15);
}

TEST(AgentPagerTest, TwelveRecordsMakeTwoPages) {
    AgentPager pager(11);
    pager.onReply(12, 11, false);
    EXPECT_EQ(pager.pageCount(), 2);
    EXPECT_TRUE(pager.nextEnabled());
    EXPECT_FALSE(pager.previousEnabled());
    // The page number moves at once, ahead of the reply for the new page.
    ASSERT_TRUE(pager.next());
    EXPECT_EQ(pager.page(), 2);
    EXPECT_FALSE(pager.nextEnabled());
    EXPECT_TRUE(pager.previousEnabled());
    pager.onReply(12, 1, false);
    ASSERT_TRUE(pager.previous());
    EXPECT_TRUE(pager.nextEnabled());
    EXPECT_FALSE(pager.previousEnabled());
    EXPECT_FALSE(pager.previous());
}

TEST(AgentPagerTest, EmptyListsAndShortPagesBarTheWayOn) {
    AgentPager empty(11);
    empty.onReply(0, 0, false);
    // No records still make one page, so a page number has something to count against.
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_FALSE(empty.nextEnabled());
    EXPECT_FALSE(empty.previousEnabled());

    // A full page of exactly the page size leaves an empty second page.
    AgentPager referrals(10);
    referrals.onReply(10, 10, true);
    EXPECT_EQ(referrals.pageCount(), 2);
    EXPECT_TRUE(referrals.nextEnabled());
    AgentPager shortPage(10);
    // The total of 30 promises more, but 4 rows on a page of 10 mark the end of the list.
    shortPage.onReply(30, 4, true);
    EXPECT_FALSE(shortPage.nextEnabled());
}

} // namespace
} // namespace zandrel
