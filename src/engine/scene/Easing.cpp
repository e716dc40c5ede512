/*
 * Curves that take the share of time gone, 0 to 1, to the share of the way covered. Most out and
 * in-out forms are derived from an in curve by the two helpers.
 */
#include "engine/scene/Actions.h"

#include <cmath>
#include <numbers>

namespace zandrel::ease {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

float reversed(Easing in, float t) {
    // Runs the curve backwards from its end: quadOut(0.25) is 1 - 0.75 * 0.75 = 0.4375.
    return 1 - in(1 - t);
}

float bothEnds(Easing in, float t) {
    return t < 0.5F ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

float linear(float t) {
    return t;
}
float quadIn(float t) {
    return t * t;
}
float quadOut(float t) {
    return reversed(quadIn, t);
}
float quadInOut(float t) {
    return bothEnds(quadIn, t);
}
float cubicIn(float t) {
    return t * t * t;
}
float cubicOut(float t) {
    return reversed(cubicIn, t);
}
float cubicInOut(float t) {
    return bothEnds(cubicIn, t);
}
float sineIn(float t) {
    return 1 - std::cos(t * pi / 2);
}
float sineOut(float t) {
    return reversed(sineIn, t);
}
float sineInOut(float t) {
    return bothEnds(sineIn, t);
}
float exponentialIn(float t) {
    // The power alone would give about 0.001 at 0, so the start is pinned.
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}
float exponentialOut(float t) {
    return reversed(exponentialIn, t);
}

float backIn(float t) {
    constexpr float overshoot = 1.7F; // a tenth of the way
    return t * t * ((overshoot + 1) * t - overshoot);
}

float backOut(float t) {
    return reversed(backIn, t);
}

// A fading cosine around 1, so it overshoots: at 0.15 it gives about 1.35.
float elasticOut(float t) {
    constexpr float period = 0.3F;
    return 1 - std::exp2(-10 * t) * std::cos(2 * pi * t / period);
}

// One fall and three hops, each half as long as the one before.
float bounceOut(float t) {
    const float x = t * 2.75F;
    if (x < 1) {
        return x * x;
    }
    // Half the width of the current hop. The hops peak at x = 1.5, 2.25 and 2.625, and the first
    // dips to 1 - 0.25 = 0.75.
    const float half = x < 2 ? 0.5F : x < 2.5F ? 0.25F : 0.125F;
    const float fromPeak = x - (3 - 3 * half);
    return 1 - half * half + fromPeak * fromPeak;
}

} // namespace zandrel::ease
