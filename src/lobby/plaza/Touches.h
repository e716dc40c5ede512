#pragma once

#include "engine/widgets/Widget.h"
#include "presentation/Sounds.h"

namespace zandrel {

/// The lobby's controls act as the finger lands, so sliding off does not cancel them.
inline void onTouchDown(Widget& control, std::function<void()> action) {
    control.onTouch([action = std::move(action)](TouchPhase phase) {
        if (phase == TouchPhase::Began) {
            ExternalFun::playClickEffect();
            action();
        }
    });
}

/// The lobby's looping decorations are small: this many steps a second look smooth, and let the lobby rest between.
constexpr float decorationSteps = 15;

/// Two beats between the scales, each way in `seconds`.
inline Action throb(float high, float low, double seconds) {
    return act::repeat(act::sequence({act::scaleTo(seconds, high), act::scaleTo(seconds, low)}), 2);
}

} // namespace zandrel
