/*
 * Checks the text and the progress bar of the task prompt, reading the message through the markup
 * parser so that the words are compared as a player sees them.
 */
#include "features/rewards/TaskQueryLayer.h"
#include "ui/Markup.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(TaskQueryPrompt, TheMessageNamesTheGamesAndTheRewardInItsColours) {
    const UserTask task{.Innings = 5, .Progress = 3, .TaskAward = 550};
    std::string shown;
    for (const TextRun& run : parseMarkup(taskQueryMessage(task), {})) {
        shown += run.text;
        // The parser gets a default style, so the size has to come from the message itself.
        EXPECT_EQ(run.style.size, 35) << run.text;
    }
    // The award is in hundredths: 550 shows as 5.5, without a closing zero.
    EXPECT_EQ(shown, "Complete 5 tasks to get ₹5.5");
}

TEST(TaskQueryPrompt, TheBarStandsAtTheShareOfGamesPlayedWithinItsEnds) {
    struct Case {
        int progress;
        int innings;
        float percent;
    };
    // A target of zero or less gives 0 instead of a division, and 9 of 5 stops at 100.
    for (const Case& each : {Case{3, 5, 60}, Case{0, 5, 0}, Case{5, 5, 100}, Case{9, 5, 100}, Case{-2, 5, 0},
                             Case{1, 0, 0}, Case{0, -3, 0}}) {
        const UserTask task{.Innings = each.innings, .Progress = each.progress};
        EXPECT_FLOAT_EQ(taskProgressPercent(task), each.percent) << each.progress << "/" << each.innings;
    }
}

} // namespace
} // namespace zandrel
