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

Subscription Scheduler::everyFrame(std::function<void(double)> callback) {
    return add(0, 0, std::move(callback));
}

void Scheduler::post(std::function<void()> callback) {
    after(0, std::move(callback)).detach();
}

Subscription Scheduler::add(double delay, std::optional<double> interval, std::function<void(double)> callback) {
    const auto& timer = timers_.emplace_back(std::make_shared<Timer>());
    timer->due = now_ + std::max(delay, 0.0);
    timer->interval = interval;
    timer->callback = std::move(callback);
    return Subscription(timer);
}

void Scheduler::tick(double dt) {
    now_ += dt;
    std::vector<std::shared_ptr<Timer>> due;
    std::copy_if(timers_.begin(), timers_.end(), std::back_inserter(due),
                 [this](const auto& timer) { return hasElapsed(now_, timer->due); });
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });

    for (const auto& timer : due) {
        if (!timer->active) {
            continue;
        }
        if (timer->interval) {
            const double onTheBeat = timer->due + *timer->interval;
            timer->due = onTheBeat > now_ ? onTheBeat : now_ + *timer->interval;
        } else {
            timer->active = false;
        }
        guarded("timer", [&] { timer->callback(dt); });
    }

    // What a callback captured may add timers as it is destroyed, so the list is whole before any goes.
    const auto ended = std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return t->active; });
    due.assign(ended, timers_.end());
    timers_.erase(ended, timers_.end());
}

void Scheduler::clear() {
    for (const auto& timer : std::exchange(timers_, {})) {
        timer->active = false;
    }
}

std::optional<double> Scheduler::timeToNext() const {
    std::optional<double> soonest;
    for (const auto& timer : timers_) {
        if (timer->active) {
            const double wait = std::max(timer->due - now_, 0.0);
            soonest = std::min(soonest.value_or(wait), wait);
        }
    }
    return soonest;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(timers_, [](const auto& timer) { return timer->active; }));
}

} // namespace zandrel
