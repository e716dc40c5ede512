#pragma once

#include "engine/core/Singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zandrel {

/// Timers that anyone can find again by their tag. An interval counts from the frame of the last run, so late frames
/// push later runs back.
class TimerProxy : public Singleton<TimerProxy> {
public:
    using Callback = std::function<void(const std::string& tag)>;

    static constexpr int forever = -1;

    TimerProxy();

    /// False when the tag is taken or `times` is 0. A timer added by a callback starts in the next frame.
    bool addTimer(const std::string& tag, Callback callback, double interval = 0, int times = 1,
                  std::optional<double> delay = {});
    void removeTimer(const std::string& tag) { timers_.erase(tag); }
    [[nodiscard]] bool hasTimer(const std::string& tag) const { return timers_.contains(tag); }

    /// Stops all timers for good.
    void finalizer() { everyFrame_.cancel(); }

private:
    struct Timer {
        Callback callback;
        double interval;
        int runsLeft; ///< Negative for no end.
        std::optional<double> delayLeft;
        double timeLeft;

        void step(const std::string& tag, double dt);
    };

    void update(double dt);

    std::map<std::string, std::shared_ptr<Timer>> timers_;
    Subscription everyFrame_;
};

} // namespace zandrel
