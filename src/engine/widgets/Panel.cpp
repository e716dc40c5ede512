/*
 * Keeps a tree of panels laid out without repeating work. A change marks the panel and the panels
 * around it as stale and schedules one layout at the outermost; that panel finds its own size and
 * arranges its children. Sizes asked for on the way are cached by limit until the next
 * invalidation. Changes that a panel causes while arranging do not start another round.
 */
#include "engine/widgets/Panel.h"

#include "engine/scene/Box.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Arrangement.h"

namespace zandrel {
namespace {

Panel* panelAround(const Node& node) {
    return dynamic_cast<Panel*>(node.parent());
}

void drawOver(Node* backdrop, Size size, Canvas& canvas, const DrawState& state) {
    if (backdrop) {
        // The backdrop is not a child, so it gets its size and place here at each drawing and
        // never triggers a layout.
        backdrop->setSize(size);
        backdrop->setPosition(size.center());
        backdrop->visit(canvas, state);
    }
}

} // namespace

Panel::Panel(Flow flow) : flow_(flow) {
    // onSizeChanged and fillScreen use this attachment without checking that it exists.
    attach(Placement{.docks = false});
}

void Panel::setFlow(const Flow& flow) {
    flow_ = flow;
    invalidateLayout();
}

Box& Panel::background() {
    markDirty();
    return *(background_ = background_ ? background_ : create<Box>());
}

Sprite& Panel::backgroundImage() {
    markDirty();
    return *(backgroundImage_ = backgroundImage_ ? backgroundImage_ : create<Sprite>());
}

void Panel::setImage(std::string_view name) {
    backgroundImage().setPicture(name);
    invalidateLayout();
}

void Panel::setClipping(bool clips) {
    clips_ = clips;
    markDirty();
}

void Panel::fillScreen() {
    const auto cover = [this] {
        auto& placement = *attachment<Placement>();
        placement.x.length = Length::fixed(stage().visibleSize().width);
        placement.y.length = Length::fixed(stage().visibleSize().height);
        // Marks the current size as the layout's own, so that it does not override the new fixed
        // lengths.
        placement.givenSize = size();
        // layoutNow does nothing for a panel that is not marked stale, so this must come first.
        invalidateLayout();
        layoutNow();
    };
    screenResize_ = stage().onResize.connect(cover);
    cover();
}

void Panel::invalidateLayout() {
    Panel* top = this;
    for (Panel* panel = this; panel; panel = panelAround(*panel)) {
        // An arranging panel causes such changes itself, and will arrange its children anyway, so
        // the climb ends without scheduling anything.
        if (panel->arranging_) {
            return;
        }
        panel->needsArranging_ = true;
        // A parent's measurements include this panel's size, so they are dropped at each level.
        panel->measurements_.clear();
        top = panel;
    }
    auto* currentStage = Runtime::exists() ? runtime().find<Stage>() : nullptr;
    // One pending subscription serves any number of changes before the stage settles.
    if (currentStage && !top->pendingLayout_.isActive()) {
        top->pendingLayout_ = currentStage->onSettle.connect([top] {
            top->pendingLayout_.cancel();
            top->layoutNow();
        });
    }
}

void Panel::layoutNow() {
    if (arranging_) {
        return;
    }
    // A nested panel's size depends on its surroundings, so the request climbs to the outermost
    // panel.
    if (auto* around = panelAround(*this)) {
        around->layoutNow();
    } else if (needsArranging_) {
        layoutAsRoot();
    }
}

void Panel::layoutAsRoot() {
    // A parent without a size of its own gives no room to lay out in, so the visible area stands
    // in.
    const bool parentHasRoom = parent() && !parent()->size().isEmpty();
    arrangement::giveSize(*this, arrangement::sizeIn(*this, parentHasRoom ? parent()->size() : stage().visibleSize()));
    pendingLayout_.cancel();
}

Size Panel::preferredSize(Size limit) {
    constexpr std::size_t mostKept = 8;
    if (const auto known = std::ranges::find(measurements_, limit, &Measurement::limit); known != measurements_.end()) {
        return known->size;
    }
    // The whole cache is dropped when full, which bounds it at eight limits.
    if (measurements_.size() >= mostKept) {
        measurements_.clear();
    }
    const Size size = measure(limit);
    measurements_.push_back({limit, size});
    return size;
}

void Panel::arrangeIfNeeded() {
    if (needsArranging_ && !arranging_) {
        arranging_ = true;
        guarded("layout", [this] { arrange(); });
        // Both flags fall together, so a mark made during the arranging does not cause another
        // pass.
        arranging_ = needsArranging_ = false;
        pendingLayout_.cancel();
    }
}

Size Panel::measure(Size limit) {
    const Size content = arrangement::measureChildren(*this, limit);
    // The background picture sets a least size, but no more than the limit: a picture 400 wide
    // under a limit of 300 with content of 250 gives 300.
    const Size picture = backgroundImage_ && backgroundImage_->picture() ? backgroundImage_->picture()->size() : Size();
    return {std::max(content.width, std::min(picture.width, limit.width)),
            std::max(content.height, std::min(picture.height, limit.height))};
}

void Panel::arrange() {
    arrangement::arrangeChildren(*this);
}

void Panel::onSizeChanged() {
    // A size given by the layout affects just the inside, so the cached measurements and the
    // parents stay valid. Any other size came from code and concerns the parents too.
    if (size() == attachment<Placement>()->givenSize) {
        needsArranging_ = true;
    } else {
        invalidateLayout();
    }
}

void Panel::onChildrenChanged() {
    invalidateLayout();
}

void Panel::visit(Canvas& canvas, const DrawState& parent) {
    if (!clips_ || !isVisible()) {
        Node::visit(canvas, parent);
        return;
    }
    // The clip uses the panel's own transform and must be popped after the children are drawn, or
    // it would also cut what follows.
    canvas.pushClip({{}, size()}, drawState(parent).transform);
    Node::visit(canvas, parent);
    canvas.popClip();
}

void Panel::draw(Canvas& canvas, const DrawState& state) {
    drawOver(background_.get(), size(), canvas, state);
    drawOver(backgroundImage_.get(), size(), canvas, state);
}

bool Panel::showsChildrenAt(Vec2 world) const {
    // Children cut off at the edges must not be found there either.
    return !clips_ || containsWorldPoint(world);
}

} // namespace zandrel
