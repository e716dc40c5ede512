// Node: place, look, timers and drawing. The tree and the lifecycle are in NodeTree.cpp.
#include "engine/scene/Node.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Stage.h"

#include <algorithm>

namespace zandrel {
namespace {

std::size_t liveNodes = 0;
std::uint64_t treeShapeChanges = 0;

} // namespace

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    --liveNodes;
    lifetime_.end();
    // Children may be held elsewhere and outlive this node, so their parent pointers must not be
    // left dangling.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

std::size_t Node::liveCount() {
    return liveNodes;
}

std::uint64_t Node::shapeChanges() {
    return treeShapeChanges;
}

void Node::noteShapeChange() {
    ++treeShapeChanges;
}

template <typename T>
bool Node::change(T& member, const T& value) {
    // Setting an equal value costs nothing: no version grows and no redraw is asked for. Callers
    // use the result to skip their own follow-up work.
    if (member == value) {
        return false;
    }
    member = value;
    markDirty();
    return true;
}

void Node::setPosition(Vec2 position) {
    change(position_, position);
}

void Node::setAnchor(Vec2 anchor) {
    change(anchor_, anchor);
}

void Node::setSize(Size size) {
    if (change(size_, size)) {
        // The node adapts to its new size before its parent hears of it, so a parent that lays out
        // its children finds this one up to date.
        onSizeChanged();
        tellParent();
    }
}

void Node::setScale(float scaleX, float scaleY) {
    change(scale_, Vec2{scaleX, scaleY});
}

void Node::setRotation(float degrees) {
    change(rotation_, degrees);
}

void Node::setVisible(bool visible) {
    if (visible != visible_) {
        // change() marks a second time. When hiding, this first call is the one that reaches the
        // stage; when showing, it is the second, as the node does not count as shown until
        // visible_ is set.
        markDirty(); // while it is still shown
        change(visible_, visible);
        tellParent();
    }
}

void Node::setOpacity(int opacity) {
    // Clamped before the comparison, so going from 255 to 300 is no change.
    change(opacity_, std::clamp(opacity, 0, 255));
}

void Node::setCascadeOpacity(bool cascades) {
    change(cascadeOpacity_, cascades);
}

void Node::setColor(Color color) {
    change(color_, color);
}

void Node::setCascadeColor(bool cascades) {
    change(cascadeColor_, cascades);
}

// Opacity plays no part: a fully transparent node still counts as shown.
bool Node::isShown() const {
    return stage_ && visible_ && (!parent_ || parent_->isShown());
}

void Node::noteChange() {
    for (Node* node = this; node; node = node->parent_) {
        ++node->treeVersion_;
    }
}

void Node::markDirty() {
    // A subtree that changes while it does not show is not as it was when it last showed, however it shows again.
    const bool shown = stage_ && isShown();
    // The tree versions grow even for a hidden or detached node, hence the loop before the early
    // return. Otherwise a canvas could take a subtree changed out of sight for the one it last
    // walked. Still versions grow just for still layers, and when the change shows.
    for (Node* node = this; node; node = node->parent_) {
        ++node->treeVersion_;
        node->stillVersion_ += shown && node->still_ ? 1 : 0;
    }
    if (!shown) {
        return;
    }
    if (!damaged_) {
        stage_->invalidate(*this);
    }
}

void Node::catchUpOnceShown() {
    if (stage_) {
        stage_->awaitShowing(*this);
    }
}

// The subtree looks the same either way, so no area is invalidated. The versions grow because
// drawTree() now takes another path, and a picture kept from an earlier still period must not pass
// for current.
void Node::setStill(bool still) {
    if (std::exchange(still_, still) != still) {
        ++stillVersion_;
        noteChange();
    }
}

Transform Node::transformToParent() const {
    auto transform = Transform::of(position_, scale_, rotation_);
    // The offset to the bottom left corner goes through the scale and rotation, which makes the
    // anchor the fixed point. A node of 100 by 50 centred on its anchor at (200, 100) with scale 2
    // gets its corner at (100, 50).
    const Vec2 corner = transform.apply(Vec2{-anchor_.x * size_.width, -anchor_.y * size_.height});
    transform.tx = corner.x;
    transform.ty = corner.y;
    return transform;
}

Transform Node::transformToWorld() const {
    return parent_ ? parent_->transformToWorld() * transformToParent() : transformToParent();
}

bool Node::containsWorldPoint(Vec2 world) const {
    // A node without an area contains no point, not even its own position.
    return !size_.isEmpty() && Rect({}, size_).contains(toLocal(world));
}

void Node::after(double delay, std::function<void()> callback, std::string key) {
    animator_.schedule(std::move(key), delay, {}, [callback = std::move(callback)](double) { callback(); });
    listAnimated();
}

void Node::every(double interval, std::function<void()> callback, std::string key) {
    // The interval serves as the first delay too, so the first call comes one interval from now
    // and not at once.
    animator_.schedule(std::move(key), interval, interval, [callback = std::move(callback)](double) { callback(); });
    listAnimated();
}

void Node::everyFrame(std::function<void(double)> callback, std::string key) {
    animator_.schedule(std::move(key), 0, 0, std::move(callback));
    listAnimated();
}

void Node::listAnimated() {
    // A node off the stage keeps its timers but is not listed here.
    if (stage_ && !listedAnimated_ && !animator_.isIdle()) {
        listedAnimated_ = true;
        stage_->listAnimated(*this);
    }
}

void Node::on(NodeEvent event, std::function<void()> callback) {
    observe([event, callback = std::move(callback)](NodeEvent raised) {
        if (raised == event) {
            callback();
        }
    }).detach();
}

void Node::own(Subscription subscription) {
    // Ended subscriptions are swept out on each call, so a long-lived node does not gather them.
    // After the node's cleanup a new one is not kept, and is dropped as this returns.
    std::erase_if(subscriptions_, std::not_fn(&Subscription::isActive));
    if (lifetime_.isAlive()) {
        subscriptions_.push_back(std::move(subscription));
    }
}

void Node::setTouchListener(TouchListener listener) {
    // A new object each time, even for the same handlers: InputRouter compares the pointer, so a
    // touch claimed through the old listener no longer holds and hears neither its moves nor its
    // end.
    touchListener_ = std::make_shared<const TouchListener>(std::move(listener));
}

void Node::setAttachment(std::type_index type, std::shared_ptr<void> value) {
    // Replacing a value releases the old object, so pointers and references obtained from it
    // earlier must not be kept.
    std::erase_if(attachments_, [type](const auto& entry) { return entry.first == type; });
    attachments_.emplace_back(type, std::move(value));
}

void* Node::findAttachment(std::type_index type) const {
    for (const auto& [kept, value] : attachments_) {
        // The exact type has to match, which attachment() relies on for its static_cast; asking
        // for a base class finds nothing.
        if (kept == type) {
            return value.get();
        }
    }
    return nullptr;
}

DrawState Node::drawState(const DrawState& parent) const {
    return {parent.transform * transformToParent(), parent.color * color_,
            parent.opacity * static_cast<float>(opacity_) / 255, parent.comesRound || comesRound()};
}

void Node::visit(Canvas& canvas, const DrawState& parent) {
    // A transparent node that does not pass its opacity on must still be walked, as its children
    // may show.
    if (!visible_ || (opacity_ == 0 && cascadeOpacity_)) {
        return;
    }
    const auto state = drawState(parent);
    // What does not cascade is left out for the children, but what came from further up still
    // reaches them: an untinted share is the parent's colour, not white.
    const DrawState inherited{state.transform, cascadeColor_ ? state.color : parent.color,
                              cascadeOpacity_ ? state.opacity : parent.opacity, state.comesRound};
    // The children are read next, one after another, from memory that has mostly gone cold since the last frame:
    // what a walk reads of each first (its marks, its place and its note of the last walk) is asked for at once, so
    // that it comes side by side rather than in turn.
    for (const auto& child : children_) {
        __builtin_prefetch(child.get());
        __builtin_prefetch(&child->position_);
        __builtin_prefetch(&child->treeVersion_);
        __builtin_prefetch(&child->walkNote_.first);
    }
    // One index runs through both loops, so the node's own drawing falls between the children
    // behind it and the rest, and none is drawn twice.
    std::size_t next = 0;
    for (; next < children_.size() && next < behind_; ++next) {
        children_[next]->drawTree(canvas, inherited);
    }
    if (state.opacity > 0) {
        draw(canvas, state);
    }
    for (; next < children_.size(); ++next) {
        children_[next]->drawTree(canvas, inherited);
    }
}

void Node::drawTree(Canvas& canvas, const DrawState& parent) {
    if (!damaged_ && (canvas.passesBy(reach_) || canvas.repeats(*this, parent))) {
        // A skipped subtree still occupies its area. Without adding it here, the ancestors would
        // record too small a reach, and a later change could leave part of the old picture
        // uncleared.
        canvas.resumeReach(canvas.restartReach().united(reach_));
        return;
    }
    // The enclosing reach is set aside so that this subtree's can be gathered alone, then handed
    // back below. The two calls must stay paired around the drawing.
    const Rect outer = canvas.restartReach();
    const std::size_t mark = canvas.walking(*this);
    // A hidden still layer goes to visit(), which returns at once.
    if (still_ && visible_) {
        canvas.drawStill(*this, parent);
    } else {
        visit(canvas, parent);
    }
    reach_ = canvas.resumeReach(outer);
    canvas.walked(*this, parent, mark);
}

} // namespace zandrel
