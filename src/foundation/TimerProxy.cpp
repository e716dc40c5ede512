/*
 * One subscription to the frame scheduler drives all the tagged timers. Each frame, update steps
 * them one by one and erases the finished ones only after the loop, so a tag stays taken during
 * its last callback unless that removes it.
 */
#include "foundation/TimerProxy.h"

namespace zandrel {

TimerProxy::TimerProxy() : everyFrame_(scheduler().everyFrame([this](double dt) { update(dt); })) {}

bool TimerProxy::addTimer(const std::string& tag, Callback callback, double interval, int times,
                          std::optional<double> delay) {
    if (!callback) {
        throw std::invalid_argument("Timer callback error.");
    }
    if (hasTimer(tag)) {
        log::info("<TimerProxy | addTimer - timerTag is existed.");
        return false;
    }
    if (times == 0) {
        log::info("<TimerProxy | addTimer - times error with 0");
        return false;
    }
    if (delay && *delay < 0) {
        delay.reset();
    }
    timers_[tag] = std::make_shared<Timer>(Timer{std::move(callback), interval, times, delay, interval});
    return true;
}

void TimerProxy::update(double dt) {
    // The copy lets callbacks change the map and keeps a timer alive while it runs. Comparing
    // pointers skips a timer removed or replaced earlier in the same frame.
    const auto snapshot = timers_;
    for (const auto& [tag, timer] : snapshot) {
        const auto current = timers_.find(tag);
        if (current != timers_.end() && current->second == timer) {
            timer->step(tag, dt);
        }
    }
    std::erase_if(timers_, [](const auto& entry) { return entry.second->runsLeft == 0; });
}

void TimerProxy::Timer::step(const std::string& tag, double dt) {
    if (delayLeft) {
        *delayLeft -= dt;
        if (hasElapsed(0, *delayLeft)) {
            delayLeft.reset();
        }
        // The frame that ends the delay does not count towards the interval.
        return;
    }
    timeLeft -= dt;
    if (!hasElapsed(0, timeLeft)) {
        return;
    }
    timeLeft = interval;
    if (runsLeft > 0) {
        --runsLeft;
    }
    guarded(tag, [&] { callback(tag); });
}

} // namespace zandrel
