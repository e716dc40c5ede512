/*
 * Keeps a node's actions and timers and moves them on by the time of each frame, or by whole beats
 * when a rate is set. A step works on copies of the two lists, so callbacks may start, stop or
 * replace entries while it runs: new ones wait for the next step, and stopped ones are skipped by
 * their flag. Actions run before timers. An entry that ends is removed from the main lists, while
 * the copies keep it alive until the step is over.
 */
#include "engine/scene/Animator.h"

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zandrel {

// Held by pointer so that its address stays put: the steps that an action makes keep references
// into `playback`.
struct Animator::Running {
    Action action;
    Action::Playback playback;
    std::optional<int> tag;
    Action::Step step;
    double elapsed = 0;
};

struct Animator::Timer {
    std::string key;
    double wait;
    std::optional<double> interval;
    std::function<void(double)> callback;
    bool stopped = false;
};

void Animator::run(Node& node, Action action, std::optional<int> tag) {
    // Has to come before the push, since wake only acts while both lists are empty.
    wake();
    actions_.push_back(std::make_shared<Running>(Running{std::move(action), {node}, tag}));
}

void Animator::stopActions(std::optional<int> tag) {
    // Sets the flag as well as erasing, because the step under way may still hold the action in
    // its own list.
    std::erase_if(actions_,
                  [tag](const auto& running) { return running->playback.stopped |= !tag || running->tag == tag; });
}

std::size_t Animator::actionCount(std::optional<int> tag) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(actions_, [tag](const auto& running) { return !tag || running->tag == tag; }));
}

void Animator::schedule(std::string key, double delay, std::optional<double> interval,
                        std::function<void(double)> callback) {
    // Timers with an empty key do not replace each other.
    if (!key.empty()) {
        unschedule(key);
    }
    wake();
    timers_.push_back(std::make_shared<Timer>(Timer{std::move(key), delay, interval, std::move(callback)}));
}

void Animator::unschedule(std::optional<std::string_view> key) {
    std::erase_if(timers_, [key](const auto& timer) { return timer->stopped |= !key || timer->key == key; });
}

bool Animator::isScheduled(std::string_view key) const {
    return std::ranges::any_of(timers_, [key](const auto& timer) { return timer->key == key; });
}

namespace {

double beatAt(double step) {
    // The small addition counts a time that rounding left just short of a beat, such as 2.9999999
    // beats, as being on it.
    return std::floor(scheduler().now() / step + 1e-6);
}

} // namespace

void Animator::wake() {
    // What was gathered before a rest is not this movement's time: its first step on its beats is one beat.
    if (isIdle()) {
        gathered_ = 0;
    }
}

void Animator::setRate(float stepsPerSecond) {
    step_ = stepsPerSecond > 0 ? 1 / stepsPerSecond : 0;
    beatSeconds_ = stepsPerSecond > 0 ? 1.0 / stepsPerSecond : 0;
    if (step_ > 0) {
        // Starts from the current beat, so the first step waits for the next one.
        beat_ = beatAt(step_);
    }
}

bool Animator::comesRound() const {
    return step_ > 0 && std::ranges::any_of(actions_, [](const auto& running) {
               return !running->playback.stopped && std::isinf(running->action.duration);
           });
}

void Animator::advance(double dt) {
    if (step_ > 0) {
        gathered_ += dt;
        const double beat = beatAt(step_);
        // Between beats nothing runs, but the time stays in gathered_.
        if (beat == beat_) {
            return;
        }
        // The beats passed count only while the node was advanced.
        const double beats =
            std::min(beat - std::exchange(beat_, beat), std::max(1.0, std::ceil(gathered_ / step_ - 1e-6)));
        // At 10 steps a second, a node that missed 10 beats while it was not advanced, and has
        // gathered 0.12 s, gets ceil(1.2) = 2 beats, so 0.2 s and not 1 s.
        dt = beats * beatSeconds_;
        gathered_ = 0;
    }
    // What runs in this step is what was there when it began; the lists kept for it make no new ones in each step,
    // unless a step is taken from within another.
    if (advancing_) {
        // The kept lists are being walked by the outer step, so refilling them here would
        // invalidate its iteration.
        auto actions = actions_;
        auto timers = timers_;
        advance(actions, timers, dt);
        return;
    }
    advancing_ = true;
    const struct Done {
        Animator& animator;
        // Clearing lets go of ended actions and timers, along with whatever their callbacks hold,
        // also when the step is left by an exception.
        ~Done() {
            animator.actionsNow_.clear();
            animator.timersNow_.clear();
            animator.advancing_ = false;
        }
    } done{*this};
    actionsNow_.assign(actions_.begin(), actions_.end());
    timersNow_.assign(timers_.begin(), timers_.end());
    advance(actionsNow_, timersNow_, dt);
}

void Animator::advance(const std::vector<std::shared_ptr<Running>>& actions,
                       const std::vector<std::shared_ptr<Timer>>& timers, double dt) {
    for (const auto& running : actions) {
        // Looked at just before its turn, as an earlier action in this step may have stopped it.
        if (!running->playback.stopped) {
            advance(*running, dt);
        }
    }
    for (const auto& timer : timers) {
        if (!timer->stopped) {
            advance(*timer, dt);
        }
    }
}

std::optional<double> Animator::timeToNext(bool shown) const {
    std::optional<double> next;
    if (shown && !actions_.empty()) {
        next = 0;
    }
    for (const auto& timer : timers_) {
        next = std::min(next.value_or(timer->wait), timer->wait);
    }
    if (next && step_ > 0) {
        // Waits count from the last step, so the gathered time comes off, but nothing can run
        // before the next beat. With beats of 0.1 s and a time of 0.32, an action that is due at
        // once still waits 0.08 s.
        next = std::max(*next - gathered_, (beatAt(step_) + 1) * step_ - scheduler().now());
    }
    return next;
}

void Animator::advance(Running& running, double dt) {
    running.elapsed += dt;
    const bool last = hasElapsed(running.elapsed, running.action.duration);
    const bool sound = guarded("action", [&] {
        // Begun inside the guard, so a failure while beginning is handled like one in a step: the
        // action is dropped.
        if (!running.step) {
            running.step = running.action.begin(running.playback);
        }
        running.step(last ? running.action.duration : running.elapsed, last);
    });
    if (last || !sound) {
        // Found by address, because the callback may have changed the list or already removed this
        // entry.
        std::erase_if(actions_, [&](const auto& other) { return other.get() == &running; });
    }
}

void Animator::advance(Timer& timer, double dt) {
    if (!hasElapsed(dt, timer.wait)) {
        timer.wait -= dt;
        return;
    }
    if (timer.interval) {
        // Being late is taken off the next wait: with 0.1 s left, an interval of 1 s and a step of
        // 0.25 s, the next wait is 0.85 s. After a step of 2.5 s this would be negative, so a full
        // interval starts and the missed rounds are not made up.
        const double onTheBeat = timer.wait + *timer.interval - dt;
        timer.wait = onTheBeat > 0 ? onTheBeat : *timer.interval;
    } else {
        std::erase_if(timers_, [&](const auto& other) { return other.get() == &timer; });
    }
    // Comes after the timer is set again or removed, so the callback can reschedule or cancel its
    // own key. It receives the length of this step, not the time since its last call.
    guarded("timer", [&] { timer.callback(dt); });
}

} // namespace zandrel
