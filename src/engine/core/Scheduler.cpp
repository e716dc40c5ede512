/*
 * Runs callbacks on a clock that moves only with tick(). The public calls make their timers
 * through add(), and the returned handle shares the timer's active flag, so cancelling merely
 * marks it. A tick gathers the due timers, runs them, and then drops the ones no longer active. To
 * avoid a full search, the soonest timer without hasWork is cached, while those with hasWork have
 * a list of their own; anyDue() and wait() look at both.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace zandrel {

Subscription Scheduler::after(double delay, std::function<void()> callback) {
    return add(delay, std::nullopt, [callback = std::move(callback)](double) { callback(); });
}

Subscription Scheduler::every(double interval, std::function<void()> callback) {
    return add(interval, interval, [callback = std::move(callback)](double) { callback(); });
}

Subscription Scheduler::every(double interval, std::function<void()> callback, std::function<bool()> hasWork) {
    return add(
        interval, interval, [callback = std::move(callback)](double) { callback(); }, std::move(hasWork));
}

Subscription Scheduler::everyFrame(std::function<void(double)> callback) {
    return add(0, 0, std::move(callback));
}

void Scheduler::post(std::function<void()> callback) {
    // Without detach() the temporary handle would cancel the timer at the end of this statement.
    after(0, std::move(callback)).detach();
}

Subscription Scheduler::add(double delay, std::optional<double> interval, std::function<void(double)> callback,
                            std::function<bool()> hasWork) {
    const auto& timer = timers_.emplace_back(std::make_shared<Timer>());
    timer->due = now_ + std::max(delay, 0.0);
    timer->made = made_++;
    timer->interval = interval;
    timer->callback = std::move(callback);
    timer->hasWork = std::move(hasWork);
    if (timer->hasWork) {
        // A plain pointer, which must leave this list before its timer is destroyed.
        gated_.push_back(timer.get());
    } else if (soonestKnown_ && (!soonest_ || timer->due < soonest_->due)) {
        soonest_ = timer.get();
    }
    return Subscription(timer);
}

void Scheduler::tick(double dt) {
    now_ += dt;
    if (anyDue(now_)) {
        // Taken out of the member while the callbacks run, since one may tick again through a loop of its own.
        auto due = std::exchange(due_, {});
        due.clear();
        // A separate list, so callbacks may add timers without disturbing the loop; those wait for
        // a later tick.
        std::ranges::copy_if(timers_, std::back_inserter(due),
                             [this](const auto& timer) { return timer->active && hasElapsed(now_, timer->due); });
        std::ranges::sort(due, {}, [](const auto& timer) { return std::pair(timer->due, timer->made); });
        soonestKnown_ = false;
        for (const auto& timer : due) {
            // An earlier callback of this tick may have cancelled it.
            if (!timer->active) {
                continue;
            }
            if (timer->interval) {
                // Counting from the due time keeps the rhythm: due at 3 with an interval of 1, a
                // run at 3.2 leads to 4. A run at 5.5 has passed 4 already, so the next is at 6.5
                // and the missed beats are dropped.
                const double onTheBeat = timer->due + *timer->interval;
                timer->due = onTheBeat > now_ ? onTheBeat : now_ + *timer->interval;
            } else {
                // Set before the call, so the handle already reads as inactive inside the
                // callback.
                timer->active = false;
            }
            guarded("timer", [&] { timer->callback(dt); });
        }
        due.clear();
        due_ = std::move(due);
    }
    letEndedGo();
}

bool Scheduler::anyDue(double moment) const {
    if (!soonestKnown_ || (soonest_ && !soonest_->active)) {
        findSoonest();
    }
    return (soonest_ && hasElapsed(moment, soonest_->due)) || std::ranges::any_of(gated_, [moment](const Timer* timer) {
               return timer->active && hasElapsed(moment, timer->due);
           });
}

void Scheduler::letEndedGo() {
    auto kept = timers_.begin();
    for (auto& timer : timers_) {
        if (timer->active) {
            // Active timers move to the front in their order: active A, ended B, active C becomes
            // A, C, B, with `kept` at B.
            std::swap(*kept++, timer);
        }
    }
    if (kept == timers_.end()) {
        return;
    }
    // What a callback captured may add timers as it is destroyed, so the list is whole before any goes.
    ended_.assign(std::make_move_iterator(kept), std::make_move_iterator(timers_.end()));
    timers_.erase(kept, timers_.end());
    // Done while ended_ still owns the timers, since the test reads through plain pointers.
    std::erase_if(gated_, [](const Timer* timer) { return !timer->active; });
    soonestKnown_ = false;
    ended_.clear();
}

void Scheduler::clear() {
    for (const auto& timer : std::exchange(timers_, {})) {
        // Handles then read as inactive, and a tick under way skips the timers it had yet to run.
        timer->active = false;
    }
    gated_.clear();
    soonest_ = nullptr;
    soonestKnown_ = true;
}

void Scheduler::findSoonest() const {
    soonest_ = nullptr;
    for (const auto& timer : timers_) {
        if (timer->active && !timer->hasWork && (!soonest_ || timer->due < soonest_->due)) {
            soonest_ = timer.get();
        }
    }
    soonestKnown_ = true;
}

std::optional<double> Scheduler::wait(bool (*wanted)(const Timer&)) const {
    if (!soonestKnown_ || (soonest_ && !soonest_->active)) {
        findSoonest();
    }
    std::optional<double> soonest;
    if (soonest_) {
        soonest = soonest_->due;
    }
    for (const Timer* timer : gated_) {
        if (timer->active && wanted(*timer)) {
            // With no time found so far, value_or supplies this timer's own.
            soonest = std::min(soonest.value_or(timer->due), timer->due);
        }
    }
    if (!soonest) {
        return std::nullopt;
    }
    // An overdue timer gives 0, not a negative wait.
    return std::max(*soonest - now_, 0.0);
}

std::optional<double> Scheduler::timeToNext() const {
    return wait([](const Timer&) { return true; });
}

std::optional<double> Scheduler::timeToWake() const {
    return wait([](const Timer& timer) { return timer.hasWork(); });
}

std::size_t Scheduler::timerCount() const {
    // Cancelled timers can stay listed until a tick ends, so the list's size would be too high.
    return static_cast<std::size_t>(std::ranges::count_if(timers_, [](const auto& timer) { return timer->active; }));
}

} // namespace zandrel
