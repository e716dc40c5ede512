/*
 * Checks that the watch prompt treats a game name as plain text, by parsing the finished message
 * and comparing the words that would be shown.
 */
#include "features/rewards/WatchTaskQueryLayer.h"
#include "ui/Markup.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

std::string shownText(const std::string& markup) {
    std::string text;
    for (const TextRun& run : parseMarkup(markup, {})) {
        text += run.text;
    }
    return text;
}

TEST(WatchTaskPrompt, TheGameNameShowsAsItStandsAndTakesNoColourOfItsOwn) {
    EXPECT_EQ(shownText(watchTaskMessage("teenpatti", 60)), "Watch teenpatti for 60s and get\n \n rewarded with RS");
    // If the name were read as markup, its tags would vanish from the text and a run of size 90
    // would appear.
    const auto runs = parseMarkup(watchTaskMessage("<#FF0000><90>x", 5), {});
    EXPECT_EQ(shownText(watchTaskMessage("<#FF0000><90>x", 5)),
              "Watch <#FF0000><90>x for 5s and get\n \n rewarded with RS");
    for (const TextRun& run : runs) {
        EXPECT_NE(run.style.size, 90) << run.text;
    }
}

} // namespace
} // namespace zandrel
