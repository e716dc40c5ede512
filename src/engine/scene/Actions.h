#pragma once

#include "engine/scene/Geometry.h"

#include <functional>
#include <vector>

namespace zandrel {

class Node;

/// Maps the share of the time gone to the share of the way made.
using Easing = float (*)(float);

namespace ease {
float linear(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float backIn(float t);
float backOut(float t);
float elasticOut(float t);
float bounceOut(float t);
} // namespace ease

/// The description of a change over time. It is a value: one action can run on any number of nodes.
///
///     card.runAction(act::sequence({act::moveTo(0.3, pile).eased(ease::cubicOut), act::call([this] { land(); })}));
struct Action {
    struct Playback {
        Node& node;
        bool stopped = false;
    };
    /// Brings the node to where it is `elapsed` seconds in. The last call is marked.
    using Step = std::function<void(double elapsed, bool last)>;

    /// Seconds; infinite for an action that never ends.
    double duration = 0;
    /// Called in the action's first frame.
    std::function<Step(Playback&)> begin;

    [[nodiscard]] Action eased(std::function<float(float)> easing) const;
};

namespace act {

Action sequence(std::vector<Action> actions);
/// All at the same time.
Action spawn(std::vector<Action> actions);
Action repeat(Action action, int times);
Action forever(Action action);

Action delay(double seconds);
Action call(std::function<void()> callback);
/// delay, then call.
Action after(double seconds, std::function<void()> callback);
Action show();
Action hide();
Action removeSelf();

/// Calls `apply` every frame with the share made, from 0 to 1.
Action tween(double seconds, std::function<void(float)> apply);
/// The same, for a change that starts from the node's state in the first frame.
Action tweenFrom(double seconds, std::function<std::function<void(float)>(Node&)> begin);

Action moveTo(double seconds, Vec2 position);
Action moveBy(double seconds, Vec2 offset);
Action scaleTo(double seconds, float scale);
Action scaleTo(double seconds, float scaleX, float scaleY);
/// The shorter way round.
Action rotateTo(double seconds, float degrees);
Action rotateBy(double seconds, float degrees);
Action fadeTo(double seconds, int opacity);
Action fadeIn(double seconds);
Action fadeOut(double seconds);
Action tintTo(double seconds, Color color);
/// Ends with the node as visible as it was.
Action blink(double seconds, int times);

} // namespace act
} // namespace zandrel
