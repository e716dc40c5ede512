/*
 * Checks that tab pages are built on first use, kept while hidden, and built again once they have
 * removed themselves. The fixture registers three tabs whose builders count their calls, so the
 * tests can tell a page that was reused from one that was remade.
 */
#include "features/wallet/TabPages.h"
#include "tests/support/StageTest.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

class TabPagesTest : public StageTest {
protected:
    TabPagesTest() {
        for (int tab = 0; tab < 3; ++tab) {
            // Adding a tab just stores its builder; tab 2 is never shown and its count stays 0.
            pages.add(tab, [this, tab] {
                ++made.at(static_cast<std::size_t>(tab));
                return create<Node>();
            });
        }
    }

    // Declared before the pages, which are bound to it on construction.
    Node& container = *scene().add<Node>();
    TabPages pages{container};
    std::array<int, 3> made{};
};

TEST_F(TabPagesTest, APageIsMadeOnceAndOnlyTheShownOneIsVisible) {
    bool fresh = false;
    Node* profile = pages.show(0, &fresh);
    EXPECT_TRUE(fresh);
    Node* bank = pages.show(1, &fresh);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(profile->isVisible());
    EXPECT_TRUE(bank->isVisible());
    EXPECT_EQ(pages.show(0, &fresh), profile);
    // The flag is written in both cases, so the true left by the previous call is cleared.
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(bank->isVisible());
    EXPECT_EQ(made, (std::array{1, 1, 0}));
    EXPECT_EQ(container.childCount(), 2U);
}

TEST_F(TabPagesTest, APageThatClosedItselfIsMadeAgainInTheSameFrameOrLater) {
    pages.show(1)->removeFromParent();
    EXPECT_EQ(pages.page(1), nullptr);
    bool fresh = false;
    Node* again = pages.show(1, &fresh);
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->parent(), &container);

    again->removeFromParent();
    frame();
    pages.show(0);
    EXPECT_NE(pages.show(1), nullptr);
    // Tab 1 was built by three calls of show(), each after the first following a removal.
    EXPECT_EQ(made, (std::array{1, 3, 0}));
    EXPECT_EQ(container.childCount(), 2U);
}

} // namespace
} // namespace zandrel
