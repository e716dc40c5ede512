/*
 * Checks which tasks are listed and in what order, and that a claim marked in advance can be taken
 * back. Both parts work on plain task vectors, in which several rows may share an id.
 */
#include "features/rewards/Tasks.h"

#include <gmock/gmock.h>

namespace zandrel::tasks {
namespace {

constexpr int going = UserTask::inProgress;
constexpr int ready = UserTask::rewardReady;
constexpr int taken = UserTask::rewardTaken;

TEST(Tasks, RowsAreChosenAndOrdered) {
    struct Case {
        const char* what;
        std::vector<UserTask> all; ///< Id, type, status, target, progress.
        std::vector<int> shown;
    };
    // In the fourth case the ready task leads and the claimed one closes the list. Between them
    // task 4 has 3/5 done, while tasks 2 and 3 both have 1/5, so the lower type puts 3 before 2.
    const std::vector<Case> cases{
        {"the nearest target of a type hides a ready one", {{1, 1, ready, 10, 10}, {2, 1, going, 5, 1}}, {2}},
        {"claimed ones stand beside it, once", {{1, 1, taken, 1}, {1, 1, taken, 2}, {2, 1, going, 5}}, {2, 1}},
        {"an unknown status hides nothing", {{1, 1, 7, 1}, {2, 1, going, 5}}, {2}},
        {"status, then share done, then type",
         {{1, 1, taken, 1, 1}, {2, 4, going, 5, 1}, {3, 3, going, 10, 2}, {4, 5, going, 5, 3}, {5, 6, ready, 9, 9}},
         {5, 4, 3, 2, 1}},
        {"no target counts as nothing done",
         {{1, 1, going, 0, 0}, {2, 2, going, 0, 4}, {3, 3, going, 5, 1}},
         {3, 1, 2}},
    };
    for (const Case& each : cases) {
        std::vector<int> ids;
        for (const UserTask& row : rowsOf(each.all)) {
            ids.push_back(row.TaskId);
        }
        EXPECT_EQ(ids, each.shown) << each.what;
    }
}

TEST(Tasks, AFailedClaimRestoresOnlyWhatItMarked) {
    std::vector<UserTask> all{{1, 1, taken, 1}, {1, 1, ready, 5}, {1, 1, going, 10}, {2, 2, taken, 5}};
    EXPECT_EQ(findUnclaimed(all, 1), &all[1]);
    // The returned record covers the two rows of id 1 that were not yet taken; the row already
    // taken must stay so after the restore.
    const auto before = markClaimed(all, 1);
    EXPECT_EQ(findUnclaimed(all, 1), nullptr);

    // Reversing the rows shows that restoring does not go by position: the ready and the
    // in-progress row get their own status back in their new places.
    std::ranges::reverse(all);
    restore(all, before);
    const auto status = [](int expected) { return ::testing::Field(&UserTask::TaskStatus, expected); };
    EXPECT_THAT(all, ::testing::ElementsAre(status(taken), status(going), status(ready), status(taken)));
}

} // namespace
} // namespace zandrel::tasks
