/*
 * Turns drags, flings, wheel notches and calls from code into one offset_, by which content_
 * slides under a clipping window. Input and glides all reach setOffset(), which moves the content
 * and the bar before it tells subclasses and then the onScroll callback. A drag starts a per-frame
 * timer for coast(), which measures the finger's speed and, once endDrag() has cleared dragging_,
 * spends it as a fling. The y axis points up, so vertical content rises as the offset grows.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/scene/Box.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Arrangement.h"

namespace zandrel {
namespace {

/// A finger may wander this far before its press becomes a drag.
constexpr float dragThreshold = 14;
/// The share of a drag that moves the content once it is past its end.
constexpr float overscrollResistance = 0.35f;
/// Speed lost a second, as an exponent.
constexpr double friction = 3.5;
constexpr float restingSpeed = 30;
constexpr float wheelStep = 120;
constexpr double bounceSeconds = 0.25;
constexpr float barThickness = 6;
constexpr float barDistance = 8;
constexpr float shortestBar = 48;

constexpr int glideTag = 0x5c01;
constexpr const char* motionTimer = "scroll";

} // namespace

void ScrollView::ctor() {
    const bool vertical = direction_ == Direction::Vertical;
    addChild(content_ = create<Panel>(Flow{.kind = vertical ? Flow::Kind::Column : Flow::Kind::Row}));
    auto& placement = *content_->attachment<Placement>();
    (vertical ? placement.x : placement.y).length = Length::fill();

    // Never added as a child, so arrange() has to size the bar and visit() has to draw it.
    scrollBar_ = create<Box>(BoxStyle{.fill = Color::hex(0xffffff, 70), .corner = BoxStyle::round});
    scrollBar_->setAnchor(anchor::bottomLeft);
    setClipping(true);
    setTouchEnabled(true);
}

float ScrollView::along(Size size) const {
    return direction_ == Direction::Vertical ? size.height : size.width;
}

float ScrollView::maxOffset() const {
    return std::max(0.f, along(content_->size()) - along(size()));
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    showsScrollBar_ = enabled;
    invalidateLayout();
}

Size ScrollView::measure(Size limit) {
    const Size room = direction_ == Direction::Vertical ? Size(limit.width, unbounded) : Size(unbounded, limit.height);
    const Size wanted = content_->preferredSize(room);
    return {std::min(wanted.width, limit.width), std::min(wanted.height, limit.height)};
}

void ScrollView::arrange() {
    const Size room = direction_ == Direction::Vertical ? Size(width(), unbounded) : Size(unbounded, height());
    const Size wanted = arrangement::sizeIn(*content_, room);
    arrangement::giveSize(*content_, {std::max(wanted.width, width()), std::max(wanted.height, height())});
    for (Node* child : children()) {
        if (child != content_.get() && child->isVisible()) {
            arrangement::giveSize(*child, arrangement::sizeIn(*child, size()));
        }
    }
    scrollBar_->setVisible(showsScrollBar_ && maxOffset() > 1);
    // The bar is to the view as the view is to the content: 400 * 400 / 1000 = 160. The floor of 1
    // avoids a division by zero.
    const float bar = std::max(shortestBar, along(size()) * along(size()) / std::max(1.f, along(content_->size())));
    scrollBar_->setSize(direction_ == Direction::Vertical ? Size(barThickness, bar) : Size(bar, barThickness));
    // A drag or a bounce may hold the offset past an end, and a layout in the middle of it must
    // not pull it back. At rest, content that has shrunk does.
    if (!isMoving()) {
        offset_ = std::clamp(offset_, 0.f, maxOffset());
    }
    placeContent();
    markDirty();
}

void ScrollView::visit(Canvas& canvas, const DrawState& parent) {
    Widget::visit(canvas, parent);
    // The bar runs beside the view, where it covers no item, and so outside the clipping.
    if (isVisible()) {
        scrollBar_->visit(canvas, drawState(parent));
    }
}

// With a view of 400, content of 1000 and an offset of 300, the content's bottom lies at 400 -
// 1000 + 300 = -300. A bar of 160 then has 240 to travel and stands at 120.
void ScrollView::placeContent() {
    const float travel = along(size()) - along(scrollBar_->size());
    const float share = maxOffset() > 0 ? std::clamp(offset_ / maxOffset(), 0.f, 1.f) : 0;
    if (direction_ == Direction::Vertical) {
        content_->setPosition(0, height() - content_->height() + offset_);
        scrollBar_->setPosition(width() + barDistance, travel * (1 - share));
    } else {
        content_->setPosition(-offset_, 0);
        scrollBar_->setPosition(travel * share, -barDistance - barThickness);
    }
}

void ScrollView::setOffset(float offset) {
    if (std::exchange(offset_, offset) == offset) {
        return;
    }
    placeContent();
    onOffsetChanged();
    // Called through a copy, so that the callback may replace onScroll_ while it runs.
    if (const auto callback = onScroll_) {
        callback();
    }
}

void ScrollView::scrollTo(float offset, double seconds) {
    layoutNow();
    glideTo(offset, seconds);
}

void ScrollView::scrollToNode(const Node& node, Align align, double seconds) {
    layoutNow();
    // The node may sit at any depth below the content. If it is 100 long, starts at 500 and is to
    // be centred in a view of 400, the offset is 500 - 300 * 0.5 = 350.
    const Rect box = (content_->transformToWorld().inverse() * node.transformToWorld()).apply(Rect({}, node.size()));
    const float start = direction_ == Direction::Vertical ? content_->height() - box.top() : box.x;
    glideTo(start - (along(size()) - along(box.size())) * shareOf(align), seconds);
}

void ScrollView::glideTo(float offset, double seconds) {
    halt();
    const float target = std::clamp(offset, 0.f, maxOffset());
    if (seconds <= 0 || target == offset_) {
        setOffset(target);
        return;
    }
    // The target is bounded again at each step, because the content may shrink during the glide.
    const auto step = [this, from = offset_, target](float t) {
        setOffset(mix(from, std::min(target, maxOffset()), t));
    };
    runAction(act::tween(seconds, step).eased(ease::cubicOut), glideTag);
}

bool ScrollView::isMoving() const {
    return dragging_ || hasAction(glideTag) || isScheduled(motionTimer);
}

// While a finger is down only a glide is stopped: the timer must live on to measure the finger's
// speed.
void ScrollView::halt() {
    stopAction(glideTag);
    if (!dragging_) {
        unschedule(motionTimer);
        velocity_ = 0;
    }
}

TouchListener ScrollView::touchListener() {
    auto listener = Widget::touchListener();
    listener.seesDescendants = true;
    listener.began = [this, began = listener.began](const Touch& touch) {
        if (isScheduled(motionTimer)) {
            // A touch that stops a fling is no press of the item under it, once the router has recorded the claims.
            halt();
            after(0, [this] { stage().input().captureTouch(*this); });
        }
        return began(touch);
    };
    listener.moved = [this](const Touch& touch) { drag(touch); };
    listener.ended = [this, ended = listener.ended, cancelled = listener.cancelled](const Touch& touch) {
        // Read before endDrag() clears it. The base listener hears a drag end as cancelled, not as
        // a completed touch.
        const bool dragged = dragging_;
        endDrag();
        (dragged ? cancelled : ended)(touch);
    };
    listener.cancelled = [this, cancelled = listener.cancelled](const Touch& touch) {
        endDrag();
        cancelled(touch);
    };
    listener.wheel = [this](Vec2 notches) { turnWheel(notches.y != 0 ? -notches.y : notches.x); };
    return listener;
}

void ScrollView::drag(const Touch& touch) {
    const auto travelled = [this](Vec2 from, Vec2 to) {
        const Vec2 way = toLocal(to) - toLocal(from);
        return direction_ == Direction::Vertical ? way.y : -way.x;
    };
    float distance = travelled(touch.previous, touch.location);
    if (!dragging_) {
        // Measured from where the touch began, so slow movement adds up to the threshold and the
        // first step then covers the whole way.
        distance = travelled(touch.start, touch.location);
        if (std::abs(distance) < dragThreshold || maxOffset() <= 0 || !acceptsInput()) {
            return;
        }
        halt();
        dragging_ = true;
        stage().input().captureTouch(*this);
        everyFrame([this](double dt) { coast(dt); }, motionTimer);
    }
    draggedThisFrame_ += distance;
    const float wanted = offset_ + distance;
    const float inside = std::clamp(wanted, 0.f, maxOffset());
    // Past an end the step shrinks: from 10, a drag of -30 leads to 10 - 10.5 = -0.5, or to 0
    // without bouncing.
    setOffset(inside == wanted || !bounces_ ? inside : offset_ + distance * overscrollResistance);
}

// The motion timer keeps running, so coast() goes on with velocity_ unless release() starts a
// glide, which halts it.
void ScrollView::endDrag() {
    if (std::exchange(dragging_, false)) {
        draggedThisFrame_ = 0;
        release(velocity_);
    }
}

void ScrollView::release(float /*velocity*/) {
    if (offset_ < 0 || offset_ > maxOffset()) {
        glideTo(offset_, bounceSeconds);
    }
}

/// While the finger is down this follows its speed; afterwards it lets that speed run out.
void ScrollView::coast(double dt) {
    if (dt <= 0) {
        return;
    }
    if (dragging_) {
        // Averages old and new speed: 10 units in 0.02 s are 500 a second, so velocity_ goes from
        // 0 to 250. A finger held still halves it each frame.
        velocity_ = mix(velocity_, std::exchange(draggedThisFrame_, 0) / static_cast<float>(dt), 0.5f);
        return;
    }
    velocity_ *= static_cast<float>(std::exp(-friction * dt));
    const float wanted = offset_ + velocity_ * static_cast<float>(dt);
    const float inside = std::clamp(wanted, 0.f, maxOffset());
    // Halting comes before setOffset(), or it would also stop a glide that a scroll callback
    // starts.
    if (inside != wanted || std::abs(velocity_) < restingSpeed) {
        halt();
    }
    setOffset(inside);
}

void ScrollView::turnWheel(float notches) {
    glideTo(offset_ + notches * wheelStep, 0);
}

} // namespace zandrel
