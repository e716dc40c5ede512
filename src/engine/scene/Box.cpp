/*
 * Draws the two rectangle nodes: a flat layer that can follow the window, and a styled box. The
 * box takes the cheapest way that shows its style: nothing, a flat fill, or a picture that it
 * keeps between draws.
 */
#include "engine/scene/Box.h"

#include "engine/scene/Stage.h"

namespace zandrel {

ColorLayer::ColorLayer(Color color) : ColorLayer(color, {}) {
    coverWindow();
}

ColorLayer::ColorLayer(Color color, Size size) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setCascadeOpacity(false);
    setSize(size);
}

void ColorLayer::coverWindow() {
    setSize(stage().visibleSize());
    // Connected after setSize, because onSizeChanged clears windowResized_; the other order would
    // lose the new subscription.
    windowResized_ = stage().onResize.connect([this] { coverWindow(); });
}

void ColorLayer::draw(Canvas& canvas, const DrawState& state) {
    canvas.fill({{}, size()}, colors::white, state);
}

Box::Box(const BoxStyle& style, Size size) : style_(style) {
    setAnchor(anchor::center);
    setSize(size);
}

void Box::setStyle(const BoxStyle& style) {
    if (style != style_) {
        style_ = style;
        picture_.reset();
        markDirty();
    }
}

void Box::setFill(Paint fill) {
    auto style = style_;
    style.fill = fill;
    setStyle(style);
}

void Box::setGrey(bool grey) {
    if (std::exchange(grey_, grey) != grey) {
        markDirty();
    }
}

void Box::draw(Canvas& canvas, const DrawState& state) {
    const bool bare = style_.edge.width <= 0 && style_.shadow.color.a == 0;
    if (bare && !style_.fill.isVisible()) {
        return;
    }
    if (bare && style_.corner <= 0 && style_.fill.from == style_.fill.to && !grey_) {
        canvas.fill({{}, size()}, style_.fill.from, state);
        return;
    }
    // setStyle drops the picture, and a new size is noticed here. Grey is applied while drawing,
    // so it needs no new picture.
    if (!picture_ || picture_->size() != size()) {
        picture_ = makePicture(size(), style_);
    }
    canvas.draw(*picture_, {{}, size()}, state, {.grey = grey_});
}

} // namespace zandrel
