/*
 * Checks how a mail's text gives up its embedded link and how dates turn into seconds and days,
 * against the fixture's fixed clock.
 */
#include "features/mail/Mail.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using MailTest = RuntimeTest;

TEST_F(MailTest, BlocksAreCutOutAndOnlyTheFirstIsRead) {
    struct Case {
        std::string text;
        std::string shown;
        std::optional<std::string> link;
    };
    // Each case is copied because takeWhatsAppLink cuts the blocks out of the string it is given.
    // A broken first block still counts as the first, so the link in the second is not used.
    for (Case each : std::vector<Case>{
             {R"(a$${"whatsapp":"one"}$$b$${"whatsapp":"two"}$$c)", "abc", "one"},
             {R"($$broken$$a$${"whatsapp":"two"}$$)", "a", {}},
             {R"(a$$[1]$$)", "a", {}},
             {"win $$ and $5", "win $$ and $5", {}},
             {"$$$", "$$$", {}},
         }) {
        EXPECT_EQ(takeWhatsAppLink(each.text), each.link) << each.shown;
        EXPECT_EQ(each.text, each.shown);
    }
}

TEST_F(MailTest, DaysAreWholeAndWithoutSign) {
    // It is noon on 10 March, local time.
    EXPECT_EQ(secondsUntil({.wYear = 2025, .wMonth = 3, .wDay = 10, .wHour = 12, .wMinute = 1}), 60);
    // Midnight on the 12th is 36 hours away, which is cut down to one day.
    EXPECT_EQ(getDateNum({.wYear = 2025, .wMonth = 3, .wDay = 12}), 1);
    EXPECT_EQ(getDateNum({.wYear = 2025, .wMonth = 3, .wDay = 8}), 2);
    EXPECT_EQ(getDateNum({}), 0);
    EXPECT_EQ(secondsUntil({.wYear = 2025, .wMonth = 300, .wDay = 1}), 0);
}

} // namespace
} // namespace zandrel
