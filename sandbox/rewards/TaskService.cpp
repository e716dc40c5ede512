/*
 * Offers the catalog's tasks and pays for those that are done. No status is stored: it is worked
 * out on each request from the account's claims and its count of hands. A lobby packet marks a
 * step, the user info reply carries the tasks, and a web claim works the status out again before
 * it pays.
 */
#include "sandbox/rewards/TaskService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/LobbyRecords.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr int watchType = 11;
constexpr int shareType = 12;
enum Status { InProgress, Ready, Claimed };

// Steps and rewards have separate names, so that one id can be done but not yet paid.
std::string stepOf(std::int64_t taskId) {
    return fmt::format("task step {}", taskId);
}

std::string rewardOf(std::int64_t taskId) {
    return fmt::format("task reward {}", taskId);
}

// With a target of 5, 7 hands give a progress of 5 and Ready. A watch or share task counts 0 or 1,
// so its target must not exceed 1.
Json withProgress(Json task, const Account& account) {
    const std::int64_t id = numberOf(task["TaskId"]);
    const std::int64_t type = numberOf(task["TaskType"]);
    const std::int64_t target = numberOf(task["Innings"]);
    const std::int64_t done = type == watchType || type == shareType ? std::int64_t{account.hasClaimed(stepOf(id))}
                                                                     : numberOf(account.state["rummy"]["hands"]);
    const int open = done >= target ? Ready : InProgress;
    task.set("Progress", std::min(done, target));
    return task.set("TaskStatus", account.hasClaimed(rewardOf(id)) ? Claimed : open);
}

} // namespace

TaskService::TaskService(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.web().extend("getuserinfo", [this](const WebCall& call, Json& reply) {
        // An account without tasks gets no `userTasks` key at all.
        if (Json tasks = tasksOf(*accountOf(sandbox_, call)); tasks.size() > 0) {
            reply.at("data").set("userTasks", std::move(tasks));
        }
    });
    serveForLoggedIn(sandbox, "ReceiveTaskRewards", [this](Account&, const WebCall& call) { return claim(call); });
    serve<CMD_GP_TaskPerform>(
        sandbox, MDM_GP_USER_SERVICE, SUB_GP_TASK_PERFORM,
        [](Link&, Account& account, const CMD_GP_TaskPerform& request) { account.claim(stepOf(request.wTaskID)); });
}

Json TaskService::tasksOf(const Account& account) const {
    Json tasks = Json::array();
    if (const Json& offer = sandbox_.get<Catalog>()["tasks"]; offer["open"].boolean().value_or(false)) {
        for (const Json& task : offer["list"].items()) {
            tasks.push(withProgress(task, account));
        }
    }
    return tasks;
}

Json TaskService::claim(const WebCall& call) {
    Account* account = accountOf(sandbox_, call);
    // Without an account there are no tasks to walk through, so the pointer is not followed below.
    const Json tasks = account ? tasksOf(*account) : Json();
    const std::int64_t id = numberOf(call.params["TaskId"]);
    for (const Json& task : tasks.items()) {
        if (numberOf(task["TaskId"]) == id && numberOf(task["TaskStatus"]) == Ready) {
            const std::int64_t award = numberOf(task["TaskAward"]);
            // Posted before the claim is marked: if the ledger refuses, the task stays Ready.
            if (!sandbox_.ledger().post(*account, award, "task", award)) {
                return failure("That balance cannot hold so much.");
            }
            account->claim(rewardOf(id));
            return success();
        }
    }
    return failure("There is nothing to claim.");
}

} // namespace zandrel::sandbox
