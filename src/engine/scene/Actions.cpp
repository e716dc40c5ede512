/*
 * Builds actions out of two parts: a duration, and a function that makes a fresh step for each
 * run, which is where the state of the run lives. Chain carries sequences, repeats and loops,
 * while tweenFrom carries the changes over time, reading the node's state when a run begins.
 * Combining actions only nests these functions; nothing touches a node until a step is called.
 * Steps keep references to the playback and its node, so they must not outlive them.
 */
#include "engine/scene/Actions.h"

#include "engine/scene/Node.h"

#include <cmath>
#include <limits>

namespace zandrel {
namespace {

using Playback = Action::Playback;
using Step = Action::Step;

/// Plays actions one after another, starting over from the first until `total` have played.
struct Chain {
    // Shared, so that beginning a run does not copy the list.
    std::shared_ptr<const std::vector<Action>> actions;
    std::size_t total;
    Playback* playback;
    std::size_t played = 0;
    double offset = 0;
    Step step;

    // One call can finish several actions, each taking its own length off the time. With actions
    // of 0.2 s and 0.5 s elapsed, the first two end and the third starts 0.1 s in. When `last` is
    // set, all that remain are brought to their end, whatever rounding left over. An empty list
    // has a total of 0, so the modulo is not reached.
    void operator()(double elapsed, bool last) {
        // Checked before each action, because a callback in the one before may have stopped this
        // run.
        while (played < total && !playback->stopped) {
            const auto& action = (*actions)[played % actions->size()];
            if (!step) {
                // Begun only when its turn comes, so a moveTo starts from where the actions before
                // it left the node.
                step = action.begin(*playback);
            }
            const bool done = last || hasElapsed(elapsed - offset, action.duration);
            step(done ? action.duration : elapsed - offset, done);
            if (!done) {
                return;
            }
            step = nullptr;
            offset += action.duration;
            ++played;
        }
    }
};

Action chain(std::vector<Action> actions, std::size_t total, double duration) {
    auto shared = std::make_shared<const std::vector<Action>>(std::move(actions));
    return {duration, [shared, total](Playback& playback) -> Step { return Chain{shared, total, &playback}; }};
}

Action instant(std::function<void(Node&)> change) {
    // With a length of 0 its first step is also its last, so the change is made once.
    return {0, [change = std::move(change)](Playback& playback) -> Step {
                return [change, &playback](double, bool) { change(playback.node); };
            }};
}

/// Hands `apply` the share made since the frame before, so that several such changes to one node add up.
Action stepwise(double seconds, std::function<void(Node&, float)> apply) {
    // Shares of 0.25, 0.6 and 1 reach `apply` as 0.25, 0.35 and 0.4. `made` belongs to one run, so
    // each run starts again from 0.
    return act::tweenFrom(seconds, [apply = std::move(apply)](Node& node) {
        return [apply, &node, made = 0.F](float share) mutable { apply(node, share - std::exchange(made, share)); };
    });
}

} // namespace

Action Action::eased(std::function<float(float)> easing) const {
    // The step below divides by the length, which gives no usable share for 0 or infinity.
    if (duration <= 0 || std::isinf(duration)) {
        return *this;
    }
    return {duration, [inner = *this, easing = std::move(easing)](Playback& playback) -> Step {
                return [step = inner.begin(playback), easing, length = inner.duration](double elapsed, bool last) {
                    // The inner action gets bent time: of 2 seconds, an easing that gives 0.25 at
                    // half way passes on 0.5. The last call passes the full length, so the end
                    // does not depend on what the easing returns for 1.
                    step(last ? length : length * easing(static_cast<float>(elapsed / length)), last);
                };
            }};
}

namespace act {

Action sequence(std::vector<Action> actions) {
    double duration = 0;
    for (const auto& action : actions) {
        duration += action.duration;
    }
    // Taken before the call, as the list may be moved from before the other arguments are
    // evaluated.
    const auto total = actions.size();
    return chain(std::move(actions), total, duration);
}

Action spawn(std::vector<Action> actions) {
    double duration = 0;
    for (const auto& action : actions) {
        duration = std::max(duration, action.duration);
    }
    return {duration, [actions = std::move(actions)](Playback& playback) -> Step {
                std::vector<Step> steps;
                for (const auto& action : actions) {
                    // The wrapping sequence ignores calls after its action has ended. Next to an
                    // action of 0.5 s, one of 0.2 s gets its last step once, not again in every
                    // later frame.
                    steps.push_back(sequence({action}).begin(playback));
                }
                return [steps = std::move(steps)](double elapsed, bool last) {
                    for (const auto& step : steps) {
                        step(elapsed, last);
                    }
                };
            }};
}

Action repeat(Action action, int times) {
    if (times <= 0) {
        return delay(0);
    }
    const double duration = action.duration * times;
    return chain({std::move(action)}, static_cast<std::size_t>(times), duration);
}

Action forever(Action action) {
    // A round that takes no time would keep the loop in Chain from returning, so it is stretched
    // to a sixtieth of a second.
    if (action.duration <= 0) {
        action = sequence({std::move(action), delay(1.0 / 60)});
    }
    return chain({std::move(action)}, std::numeric_limits<std::size_t>::max(), std::numeric_limits<double>::infinity());
}

Action delay(double seconds) {
    return tween(seconds, [](float) {});
}

Action call(std::function<void()> callback) {
    return instant([callback = std::move(callback)](Node&) {
        // An empty callback is allowed and does nothing.
        if (callback) {
            callback();
        }
    });
}

Action after(double seconds, std::function<void()> callback) {
    return sequence({delay(seconds), call(std::move(callback))});
}

Action show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
    return instant([](Node& node) { node.removeFromParent(); });
}

Action tween(double seconds, std::function<void(float)> apply) {
    return tweenFrom(seconds, [apply = std::move(apply)](Node&) { return apply; });
}

Action tweenFrom(double seconds, std::function<std::function<void(float)>(Node&)> begin) {
    // Negative lengths become 0. Such a tween gets only its last step, with a share of 1, so the
    // division by 0 below is not reached.
    seconds = seconds > 0 ? seconds : 0;
    return {seconds, [seconds, begin = std::move(begin)](Playback& playback) -> Step {
                return [seconds, apply = begin(playback.node)](double elapsed, bool last) {
                    apply(last ? 1.F : static_cast<float>(elapsed / seconds));
                };
            }};
}

// Sets the position outright from the one at the start, so it overrides other moves made
// meanwhile, unlike moveBy.
Action moveTo(double seconds, Vec2 position) {
    return tweenFrom(seconds, [position](Node& node) {
        return [&node, from = node.position(), position](float t) { node.setPosition(mix(from, position, t)); };
    });
}

Action moveBy(double seconds, Vec2 offset) {
    return stepwise(seconds, [offset](Node& node, float share) { node.setPosition(node.position() + offset * share); });
}

Action scaleTo(double seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action scaleTo(double seconds, float scaleX, float scaleY) {
    return tweenFrom(seconds, [=](Node& node) {
        return
            [=, &node, from = node.scale()](float t) { node.setScale(mix(from.x, scaleX, t), mix(from.y, scaleY, t)); };
    });
}

Action rotateTo(double seconds, float degrees) {
    return tweenFrom(seconds, [degrees](Node& node) {
        // The remainder lies between -180 and 180, so the start is the node's own angle shifted by
        // whole turns. From 350 to 10 it is 20, which makes the start -10 and the turn 20 degrees
        // forwards instead of 340 back.
        const float from = degrees - std::remainder(degrees - node.rotation(), 360.F);
        return [&node, from, degrees](float t) { node.setRotation(mix(from, degrees, t)); };
    });
}

Action rotateBy(double seconds, float degrees) {
    return stepwise(seconds,
                    [degrees](Node& node, float share) { node.setRotation(node.rotation() + degrees * share); });
}

Action fadeTo(double seconds, int opacity) {
    return tweenFrom(seconds, [to = static_cast<float>(opacity)](Node& node) {
        return [&node, from = static_cast<float>(node.opacity()), to](float t) {
            // Rounded, since a plain cast would turn 254.9 into 254.
            node.setOpacity(static_cast<int>(std::lround(mix(from, to, t))));
        };
    });
}

Action fadeIn(double seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(double seconds) {
    return fadeTo(seconds, 0);
}

Action tintTo(double seconds, Color color) {
    return tweenFrom(seconds, [color](Node& node) {
        return [&node, from = node.color(), color](float t) { node.setColor(mix(from, color, t)); };
    });
}

Action blink(double seconds, int times) {
    return tweenFrom(seconds, [count = static_cast<float>(times)](Node& node) {
        return [&node, count, wasVisible = node.isVisible()](float t) {
            // Each round is hidden in its first half and shown in its second: with 2 times, the
            // node is hidden up to 0.25 and again from 0.5 to 0.75. The end restores what was
            // found at the start, so a hidden node ends hidden.
            node.setVisible(t >= 1 ? wasVisible : std::fmod(t * count, 1.F) >= 0.5F);
        };
    });
}

} // namespace act
} // namespace zandrel
