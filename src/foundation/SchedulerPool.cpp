/*
 * Keeps a timer's subscription in the pool under its id, so that erasing the entry ends the call.
 */
#include "foundation/SchedulerPool.h"

#include "engine/core/Runtime.h"

namespace zandrel {

int SchedulerPool::delayCall(std::function<void()> callback, double delay) {
    const int id = ++id_;
    pool_[id] = scheduler().after(delay, [this, id, callback = std::move(callback)] {
        clear(id);
        if (callback) {
            callback();
        }
    });
    return id;
}

int SchedulerPool::loopCall(std::function<bool(int)> callback, double interval) {
    const int id = ++id_;
    pool_[id] = scheduler().every(interval, [this, id, alive = lifetime_.watch(), callback = std::move(callback)] {
        // The callback may destroy the pool, so `alive` is read after it has run and before
        // `clear` touches a member.
        if (callback && !callback(id) && alive) {
            clear(id);
        }
    });
    return id;
}

} // namespace zandrel
