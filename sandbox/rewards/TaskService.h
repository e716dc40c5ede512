#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The tasks of the catalog's "tasks.list", while "tasks.open" is true. Each pays an account once. A watch or share
/// task is done when the client reports its step; any other counts the account's "state.rummy.hands".
class TaskService : public Module {
public:
    explicit TaskService(Sandbox& sandbox);

private:
    /// The `userTasks` of that account.
    Json tasksOf(const Account& account) const;
    Json claim(const WebCall& call);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
