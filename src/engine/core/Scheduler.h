#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <optional>
#include <vector>

namespace zandrel {

/// Whether `elapsed` has reached `duration`. Sixty frames of 1/60 s must make a second whatever their rounding.
constexpr bool hasElapsed(double elapsed, double duration) {
    return elapsed >= duration - 1e-6;
}

/// Timers on frame time, in seconds. A timer made during a tick first runs in a later one, and a repeating timer
/// runs at most once a tick however long that was.
class Scheduler {
public:
    Subscription after(double delay, std::function<void()> callback);
    Subscription every(double interval, std::function<void()> callback);
    /// As `every`, for a timer that only hands on what something else brings, such as what a socket has received:
    /// `hasWork` tells whether a beat would find anything. A loop that wakes by itself when that something comes
    /// need not turn for its beats while there is none (`timeToWake`); it runs on every beat that a turn reaches.
    Subscription every(double interval, std::function<void()> callback, std::function<bool()> hasWork);
    /// The callback gets the frame's length.
    Subscription everyFrame(std::function<void(double)> callback);
    /// Runs `callback` in the next tick. It has no handle: guard it with whileAlive.
    void post(std::function<void()> callback);

    void tick(double dt);
    void clear();

    /// The sum of all ticks.
    [[nodiscard]] double now() const { return now_; }
    /// How long the loop may sleep; nothing when no timer waits.
    [[nodiscard]] std::optional<double> timeToNext() const;
    /// As timeToNext, passing by the timers of `every` with a `hasWork` that finds nothing, for a loop that wakes
    /// when their work comes.
    [[nodiscard]] std::optional<double> timeToWake() const;
    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer : Subscription::Link {
        double due = 0;
        /// The order in which timers were made, by which those due at the same moment run.
        std::uint64_t made = 0;
        std::optional<double> interval;
        std::function<void(double)> callback;
        std::function<bool()> hasWork;
    };

    Subscription add(double delay, std::optional<double> interval, std::function<void(double)> callback,
                     std::function<bool()> hasWork = {});
    /// Whether any active timer is due at `moment`.
    [[nodiscard]] bool anyDue(double moment) const;
    /// Keeps the active timers, in the order they were made, and lets the others go once the list is whole again.
    void letEndedGo();
    /// The soonest active timer without `hasWork`, found afresh.
    void findSoonest() const;
    /// The wait for the soonest of those, and of the timers with `hasWork` that `wanted` takes.
    [[nodiscard]] std::optional<double> wait(bool (*wanted)(const Timer&)) const;

    double now_ = 0;
    std::uint64_t made_ = 0;
    std::vector<std::shared_ptr<Timer>> timers_;
    /// The active timers with `hasWork`, which are few: each wait asks them.
    std::vector<const Timer*> gated_;
    /// Kept so that a tick makes no list of its own.
    std::vector<std::shared_ptr<Timer>> due_;
    std::vector<std::shared_ptr<Timer>> ended_;
    /// The soonest active timer without `hasWork`, or none, while `soonestKnown_`. A timer made since is taken in as
    /// it comes; one cancelled since is seen when it is the soonest.
    mutable const Timer* soonest_ = nullptr;
    mutable bool soonestKnown_ = true;
};

} // namespace zandrel
