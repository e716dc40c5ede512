#pragma once

#include "account/UserDetails.h"

// The rules of the task list.
namespace zandrel::tasks {

/// The tasks that get a row, in its order: of each type the next unclaimed one, and every claimed one once.
std::vector<UserTask> rowsOf(const std::vector<UserTask>& all);

/// `Progress` over `Innings`; 0 for a task without a target.
double shareDone(const UserTask& task);

/// The unclaimed record of that id which a row stands for, or null. It lasts until the list is replaced.
const UserTask* findUnclaimed(const std::vector<UserTask>& all, int taskId);

/// Marks every record of that id as claimed, and gives those that it changed as they were.
std::vector<UserTask> markClaimed(std::vector<UserTask>& all, int taskId);
/// Undoes markClaimed, also in a list that has been replaced since.
void restore(std::vector<UserTask>& all, const std::vector<UserTask>& before);

/// The web API's query that claims the player's task.
std::string claimQuery(int taskId);
/// Tells the login server that the player has done what the task asks.
void reportStep(int taskId);

} // namespace zandrel::tasks
