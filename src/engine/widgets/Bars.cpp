/*
 * Draws a filled track and lets a finger set its value. Changing the percentage marks the layout
 * stale, and arranging then turns the number into a bar width and, for the slider, a thumb
 * position. Touches go the other way: a point along the track becomes a percentage.
 */
#include "engine/widgets/Bars.h"

#include "engine/scene/Stage.h"
#include "engine/widgets/Arrangement.h"

namespace zandrel {
namespace {

constexpr float thumbSize = 56;

} // namespace

void LoadingBar::ctor() {
    addChild(bar_ = create<Panel>());
}

void LoadingBar::setPercent(float percent) {
    // A NaN would pass through std::clamp unchanged and spoil the widths worked out from it, so it
    // becomes 0.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
    invalidateLayout();
}

void LoadingBar::arrange() {
    Widget::arrange();
    // Never narrower than high, which keeps round ends round.
    const float filled = std::max(std::min(height(), width()), std::round(width() * percent_ / 100));
    // At 0 the minimum width would still show a stub, so the bar is hidden.
    bar_->setVisible(percent_ > 0);
    arrangement::giveSize(*bar_, {filled, height()});
}

void Slider::ctor() {
    LoadingBar::ctor();
    addChild(thumb_ = create<Panel>());
    thumb_->setAnchor(anchor::center);
    thumb_->setSize({thumbSize, thumbSize});
    setTouchEnabled(true);
}

void Slider::arrange() {
    LoadingBar::arrange();
    // A track 400 wide at 25 percent puts the thumb's centre at x = 100.
    thumb_->setPosition(width() * percent() / 100, height() / 2);
}

TouchListener Slider::touchListener() {
    // The track is too thin for a finger: whatever the thumb can cover counts.
    auto listener = LoadingBar::touchListener();
    // The bounds test is replaced by the wider one below, which adds half a thumb, 28 units at the
    // default size, on each side.
    listener.withinBounds = false;
    listener.began = [this, began = listener.began](const Touch& touch) {
        return Rect({}, size()).grown(thumb_->width() / 2).contains(toLocal(touch.location)) && began(touch);
    };
    return listener;
}

void Slider::onTouchPhase(TouchPhase phase) {
    // A cancelled touch keeps the value reached so far, and a track without width would divide by
    // zero.
    if (phase == TouchPhase::Cancelled || width() <= 0) {
        return;
    }
    if (phase == TouchPhase::Moved) {
        stage().input().captureTouch(*this);
    }
    const float before = percent();
    setPercent(toLocal(touch().location).x / width() * 100);
    // The callback is copied so that it may replace onChange_ while it runs. Comparing after the
    // clamp keeps it quiet while the finger moves beyond an end.
    if (const auto callback = onChange_; callback && percent() != before) {
        callback(percent());
    }
}

} // namespace zandrel
