#include "features/rewards/Tasks.h"

#include "account/ServiceFrame.h"
#include "foundation/Notify.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace zandrel::tasks {
namespace {

bool isUnclaimed(const UserTask& task) {
    return task.TaskStatus == UserTask::inProgress || task.TaskStatus == UserTask::rewardReady;
}

auto placeOf(const UserTask& task) {
    return std::tuple(!isUnclaimed(task), task.TaskStatus != UserTask::rewardReady, -shareDone(task), task.TaskType,
                      task.Innings);
}

} // namespace

std::vector<UserTask> rowsOf(const std::vector<UserTask>& all) {
    std::map<int, UserTask> nextByType;
    std::map<int, UserTask> claimedById;
    for (const UserTask& task : all) {
        if (isUnclaimed(task)) {
            UserTask& chosen = nextByType.try_emplace(task.TaskType, task).first->second;
            if (task.Innings < chosen.Innings) {
                chosen = task;
            }
        } else if (task.TaskStatus == UserTask::rewardTaken) {
            UserTask& chosen = claimedById.try_emplace(task.TaskId, task).first->second;
            if (task.Innings > chosen.Innings) {
                chosen = task;
            }
        }
    }
    std::vector<UserTask> rows;
    for (const auto* chosen : {&nextByType, &claimedById}) {
        for (const auto& [key, task] : *chosen) {
            rows.push_back(task);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return placeOf(a) < placeOf(b); });
    return rows;
}

double shareDone(const UserTask& task) {
    return task.Innings > 0 ? static_cast<double>(task.Progress) / task.Innings : 0;
}

const UserTask* findUnclaimed(const std::vector<UserTask>& all, int taskId) {
    const UserTask* found = nullptr;
    for (const UserTask& task : all) {
        if (task.TaskId == taskId && isUnclaimed(task) && (!found || task.Innings < found->Innings)) {
            found = &task;
        }
    }
    return found;
}

std::vector<UserTask> markClaimed(std::vector<UserTask>& all, int taskId) {
    std::vector<UserTask> before;
    for (UserTask& task : all) {
        if (task.TaskId == taskId && task.TaskStatus != UserTask::rewardTaken) {
            before.push_back(task);
            task.TaskStatus = UserTask::rewardTaken;
        }
    }
    return before;
}

void restore(std::vector<UserTask>& all, const std::vector<UserTask>& before) {
    for (const UserTask& old : before) {
        for (UserTask& task : all) {
            if (task.TaskId == old.TaskId && task.Innings == old.Innings && task.TaskStatus == UserTask::rewardTaken) {
                task.TaskStatus = old.TaskStatus;
            }
        }
    }
}

std::string claimQuery(int taskId) {
    return fmt::format("action=ReceiveTaskRewards&userid={}&TaskId={}", currentUserId(), taskId);
}

void reportStep(int taskId) {
    sendClientNotify(notice::WatchTask{.TaskID = taskId});
}

} // namespace zandrel::tasks
