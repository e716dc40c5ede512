#pragma once

#include "engine/scene/Actions.h"

#include <memory>
#include <optional>
#include <string>

namespace zandrel {

/// The running actions and timers of one node.
class Animator {
public:
    void run(Node& node, Action action, std::optional<int> tag);
    /// All actions, or those with the tag.
    void stopActions(std::optional<int> tag);
    [[nodiscard]] std::size_t actionCount(std::optional<int> tag) const;

    /// A timer with the same key, unless that is empty, is replaced. Without an interval it runs once.
    void schedule(std::string key, double delay, std::optional<double> interval, std::function<void(double)> callback);
    /// All timers, or the one with the key.
    void unschedule(std::optional<std::string_view> key);
    [[nodiscard]] bool isScheduled(std::string_view key) const;
    [[nodiscard]] std::size_t timerCount() const { return timers_.size(); }

    [[nodiscard]] bool isIdle() const { return actions_.empty() && timers_.empty(); }
    /// Steps this many times a second, on the beats of the runtime's time, so that all loops of one rate step in the
    /// same frame; 0 steps every frame. A step is worth the beats passed since the last, rather than the frames' own
    /// time, which wavers, so that a loop passes through the very same poses in every round: what it draws can then
    /// be kept and shown again. So is the first, however little of its beat had passed since the node began to move,
    /// so that a loop's poses fall on whole beats of its time whenever it began: one that sways out and back then
    /// meets on its way back the very poses of its way out, and one started between two beats those of one started
    /// on a beat.
    void setRate(float stepsPerSecond);
    [[nodiscard]] bool stepsOnBeats() const { return step_ > 0; }
    /// Whether it steps on beats and runs an action that never ends, which then comes round to the very same poses.
    [[nodiscard]] bool comesRound() const;
    void advance(double dt);
    /// How long until something here must advance: 0 for the next frame, nothing while all is idle. The actions of
    /// what does not show can wait for a frame that is due anyway; its timers cannot.
    [[nodiscard]] std::optional<double> timeToNext(bool shown) const;

private:
    struct Running;
    struct Timer;

    void advance(const std::vector<std::shared_ptr<Running>>& actions,
                 const std::vector<std::shared_ptr<Timer>>& timers, double dt);
    void advance(Running& running, double dt);
    void advance(Timer& timer, double dt);
    void wake();

    std::vector<std::shared_ptr<Running>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    /// What the step under way runs, kept from step to step.
    std::vector<std::shared_ptr<Running>> actionsNow_;
    std::vector<std::shared_ptr<Timer>> timersNow_;
    bool advancing_ = false;
    /// Where the beats fall: at steps of the rate's inverse in single precision.
    double step_ = 0;
    /// What a beat is worth: the inverse in full precision, which is the very sum of the frames' time when they
    /// divide the beat evenly.
    double beatSeconds_ = 0;
    double gathered_ = 0;
    double beat_ = 0;
};

} // namespace zandrel
