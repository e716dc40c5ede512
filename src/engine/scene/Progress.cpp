/*
 * Shows a share of a sprite in one of two ways: a radial one through the sprite's sweep, a bar or
 * column by clipping the whole sprite as it is drawn.
 */
#include "engine/scene/Progress.h"

namespace zandrel {

void Progress::setKind(Kind kind) {
    kind_ = kind;
    showPercent();
}

void Progress::setReversed(bool reversed) {
    reversed_ = reversed;
    showPercent();
}

void Progress::setPercent(float percent) {
    // Also turns NaN into 0, as it fails the comparison.
    percent = percent > 0 ? std::min(percent, 100.0F) : 0;
    if (std::exchange(percent_, percent) != percent) {
        showPercent();
    }
}

void Progress::showPercent() {
    // Reversed at 25 %, a radial one sweeps -0.25. The others need the full sweep, or they would
    // be cut twice.
    setSweep(kind_ == Kind::Radial ? (reversed_ ? -percent_ : percent_) / 100 : 1);
}

void Progress::draw(Canvas& canvas, const DrawState& state) {
    if (kind_ == Kind::Radial) {
        Sprite::draw(canvas, state);
        return;
    }
    Size shown = size();
    (kind_ == Kind::Bar ? shown.width : shown.height) *= percent_ / 100;
    // A bar 200 wide at 25 % shows 50, reversed from x = 150.
    const Vec2 origin = reversed_ ? Vec2(width() - shown.width, height() - shown.height) : Vec2();
    canvas.pushClip({origin, shown}, state.transform);
    Sprite::draw(canvas, state);
    canvas.popClip();
}

Action act::progressTo(double seconds, float percent) {
    return tweenFrom(seconds, [percent](Node& node) {
        auto& progress = dynamic_cast<Progress&>(node);
        return [&progress, percent, from = progress.percent()](float share) {
            progress.setPercent(mix(from, percent, share));
        };
    });
}

} // namespace zandrel
