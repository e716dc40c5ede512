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
    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer : Subscription::Link {
        double due = 0;
        std::optional<double> interval;
        std::function<void(double)> callback;
    };

    Subscription add(double delay, std::optional<double> interval, std::function<void(double)> callback);

    double now_ = 0;
    std::vector<std::shared_ptr<Timer>> timers_;
};

} // namespace zandrel
