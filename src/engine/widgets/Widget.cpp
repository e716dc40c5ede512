#include "engine/widgets/Widget.h"

namespace zandrel {

void Widget::onClick(std::function<void()> callback) {
    onClick_ = std::move(callback);
    setTouchEnabled(true);
}

void Widget::onTouch(std::function<void(TouchPhase)> callback) {
    onTouch_ = std::move(callback);
    setTouchEnabled(true);
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == std::exchange(touchEnabled_, enabled)) {
        return;
    }
    if (enabled) {
        setTouchListener(touchListener());
    } else {
        removeTouchListener();
        tracking_ = false;
        changeState(&WidgetState::pressed, false);
    }
}

void Widget::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (touchEnabled_) {
        setTouchListener(touchListener());
    }
}

TouchListener Widget::touchListener() {
    return {
        .began =
            [this](const Touch& touch) {
                tracking_ = acceptsInput();
                track(TouchPhase::Began, touch);
                return true;
            },
        .moved = [this](const Touch& touch) { track(TouchPhase::Moved, touch); },
        .ended =
            [this](const Touch& touch) {
                const bool clicked = containsWorldPoint(touch.location) && acceptsInput() && isShown();
                track(clicked ? TouchPhase::Ended : TouchPhase::Cancelled, touch);
            },
        .cancelled = [this](const Touch& touch) { track(TouchPhase::Cancelled, touch); },
        .swallows = swallows_,
        .withinBounds = true,
        .claimsWhenOffered = true,
    };
}

void Widget::track(TouchPhase phase, const Touch& touch) {
    if (!tracking_) {
        return;
    }
    touch_ = touch;
    tracking_ = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    changeState(&WidgetState::pressed, tracking_ && isControl() && containsWorldPoint(touch.location));
    onTouchPhase(phase);
    if (const auto callback = onTouch_; callback && lifetime().isAlive()) {
        callback(phase);
    }
    if (const auto callback = onClick_; callback && phase == TouchPhase::Ended && lifetime().isAlive()) {
        callback();
    }
}

bool Widget::acceptsInput() const {
    for (const Node* node = this; node; node = node->parent()) {
        if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled()) {
            return false;
        }
    }
    return true;
}

void Widget::setEnabled(bool enabled) {
    changeState(&WidgetState::disabled, !enabled);
}

void Widget::setSelected(bool selected) {
    changeState(&WidgetState::selected, selected);
}

void Widget::setFocused(bool focused) {
    changeState(&WidgetState::focused, focused);
}

void Widget::changeState(bool WidgetState::*flag, bool value) {
    if (std::exchange(state_.*flag, value) != value) {
        markDirty();
        forEachNode(restyle);
    }
}

void Widget::restyle(Node& node) {
    const auto* look = node.attachment<StateLook>();
    if (!look) {
        return;
    }
    for (const Node* holder = &node; holder; holder = holder->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(holder);
        if (widget && (widget->isControl() || widget->state_ != WidgetState())) {
            look->apply(node, widget->state_);
            return;
        }
    }
    look->apply(node, {});
}

} // namespace zandrel
