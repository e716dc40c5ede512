/*
 * Runs the watching panel against simulated time and collects the notices it sends. The fixture
 * stores the task and the watch time in the user data, adds the panel and then lets the countdown
 * run, with a scripted server needed for the claim alone.
 */
#include "engine/scene/Label.h"
#include "features/rewards/WatchingTaskLayer.h"
#include "foundation/Notify.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WatchingTaskTest : public LoginTest {
protected:
    static constexpr int taskId = 9;

    // The user data is filled before the panel is added, so that the panel finds its task and time
    // there.
    void show(int watchSeconds) {
        user().tabUserTasks = {{.TaskId = taskId, .TaskAward = 550}};
        user().tabServerAccountInfo.WatchTaskTime = watchSeconds;
        scene().add<WatchingTaskLayer>(taskId);
        frame();
    }
    static std::string text(std::string_view label) { return scene().require<Label>(label)->text(); }

    std::vector<int> reported;
    // Declared after the list it writes to, so the subscription ends before the list is destroyed.
    Subscription listener = listenClientNotify<notice::WatchTask>(
        [this](const notice::WatchTask& task) { reported.push_back(task.TaskID); });
};

TEST_F(WatchingTaskTest, CountsDownAndReportsOnce) {
    show(3);
    EXPECT_EQ(text("Text_31"), "+₹5.5");
    // A watch time of 3 already reads 2 after the first frame.
    EXPECT_EQ(text("Text_time"), "2S");
    // A tap before the end neither stops the countdown nor reports the task.
    tap(*scene().require("btn_get"));
    step(1.2);
    EXPECT_EQ(text("Text_time"), "1S");
    EXPECT_THAT(reported, IsEmpty());
    // Runs well past the end, so that a repeated report would show up.
    step(4);
    EXPECT_EQ(text("Text_time"), "Complete");
    EXPECT_THAT(reported, ElementsAre(taskId));
}

TEST_F(WatchingTaskTest, ClosedEarlyReportsNothing) {
    show(3);
    tap(*scene().require("btn_close"));
    step(5);
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(WatchingTaskTest, TheClaimOutlivesThePanel) {
    logIn();
    server.run(R"(catalog tasks {"open": true, "list": [{"TaskId": 9, "TaskType": 11, "TaskAward": 550}]})");
    const Money before = player().score;
    // With no time to watch, the task is reported within the first frame.
    show(0);
    EXPECT_THAT(reported, ElementsAre(taskId));
    tap(*scene().require("btn_get"));
    EXPECT_EQ(scene().find("WatchingTaskLayer"), nullptr);
    // The panel is gone by now, yet the reply still has to raise the balance by 550.
    exchange();
    EXPECT_EQ(player().score, before + 550);
}

} // namespace
} // namespace zandrel
