#pragma once

// Nothing in this build keeps its calls in a pool: nodes use their own timers, which end with them. What would is an
// owner that is not a node and must cancel one of its delayed or repeating calls, or all of them, by id.

#include "engine/core/Lifetime.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <map>

namespace zandrel {

/// One owner's delayed and repeating calls, by ids that count from 1. They end with the pool.
class SchedulerPool {
public:
    SchedulerPool() = default;
    SchedulerPool(const SchedulerPool&) = delete;
    SchedulerPool& operator=(const SchedulerPool&) = delete;

    int delayCall(std::function<void()> callback, double delay);
    /// Repeats for as long as the callback, which is given its id, returns true.
    int loopCall(std::function<bool(int id)> callback, double interval);
    void clear(int id) { pool_.erase(id); }
    void clearAll() { pool_.clear(); }
    [[nodiscard]] bool isEmpty() const { return pool_.empty(); }

private:
    std::map<int, Subscription> pool_;
    int id_ = 0;
    Lifetime lifetime_;
};

} // namespace zandrel
