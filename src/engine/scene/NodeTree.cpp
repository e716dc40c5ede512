// Node: parents, children and the lifecycle. Any hook may change the tree, so each step checks where it stands.
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

namespace zandrel {
namespace {

/// A tie heard through a node's events: a child of the anchor's own for `Order::First`, the anchor for `Last`.
struct NodeLink final : Anchor::Tie::Link {
    // Turns false before `onEnd` runs, since `told` is set first, and also once the node is gone.
    [[nodiscard]] bool holds() const override { return !told && node; }
    // The events are cancelled before the child goes, or removing it would itself count as an end
    // and call `onEnd`. A second cut finds `ownChild` empty.
    void cut() override {
        events.cancel();
        if (const auto child = std::exchange(ownChild, {})) {
            child->removeFromParent();
        }
    }

    Weak<Node> node;
    /// The child that `cut` removes, for `Order::First`.
    Weak<Node> ownChild;
    Subscription events;
    bool told = false;
};

} // namespace

Anchor::Tie Node::tie(std::function<void()> onEnd, Order order) {
    if (!lifetime_.isAlive() || !onEnd) {
        return {};
    }
    auto link = std::make_shared<NodeLink>();
    Node* heard = this;
    // `startLeaving` goes through the children before the node raises its own event, so a child
    // hears the departure before the node's hooks do. For a node cleaned up off the stage it is
    // the reverse: its own Cleanup comes before its child's.
    if (order == Order::First) {
        heard = add<Node>();
        heard->setName("tie");
        link->ownChild = heard;
    }
    link->node = heard;
    const bool first = order == Order::First;
    link->events = heard->observe([link = link.get(), first, onEnd = std::move(onEnd)](NodeEvent event) {
        // Removal from the stage raises ExitTransitionStart, Exit and Cleanup in turn. `First`
        // ends on ExitTransitionStart, `Last` on Exit, and `told` keeps the later ones from
        // calling again.
        const bool ends = first ? event != NodeEvent::Enter && event != NodeEvent::EnterTransitionFinish
                                : event == NodeEvent::Exit || event == NodeEvent::Cleanup;
        if (ends && !std::exchange(link->told, true)) {
            // The tie may go with what it ends.
            const auto call = onEnd;
            call();
        }
    });
    return Tie(std::move(link));
}

void Node::adopt(std::shared_ptr<Node> child, std::optional<int> zOrder) {
    // A node can't take itself or one of its ancestors, which would close the tree into a loop.
    if (!child || isWithin(*child)) {
        throw std::logic_error(fmt::format("{} can not take that child", path()));
    }
    // Only detached, not cleaned up: a child that moves between parents keeps its actions,
    // schedules and subscriptions.
    child->detach();
    child->zOrder_ = zOrder.value_or(child->zOrder_);
    child->parent_ = this;
    child->revive();
    insertByZOrder(child);
    onChildrenChanged();

    // While this node is still entering, the child only enters, and the later `finishEntering`
    // pass completes it. The phase is read again after `enter`, as the child's hooks may have
    // taken this node off the stage.
    if (phase_ == Phase::Entering || phase_ == Phase::Inside) {
        child->enter(*stage_);
        if (phase_ == Phase::Inside) {
            child->finishEntering();
        }
    }
    child->markDirty();
}

void Node::insertByZOrder(std::shared_ptr<Node> child) {
    // Equal orders keep the order of insertion: among -1, 0, 0, 5 a new 0 goes in at index 3. The
    // negative ones thus fill the front of the list, and `behind_` counts them.
    const auto place = std::ranges::upper_bound(children_, child->zOrder_, {}, &Node::zOrder_);
    behind_ += child->zOrder_ < 0 ? 1 : 0;
    children_.insert(place, std::move(child));
    noteShapeChange();
}

// The child must be in the list. With orders -1 and 0, `behind_` is 1; if the first has just been
// given order 4, it still lies at index 0, below 1, so the count drops to 0.
std::shared_ptr<Node> Node::takeChild(const Node& child) {
    const auto found = std::ranges::find(children_, &child, &std::shared_ptr<Node>::get);
    // Where it lies tells whether it was counted behind: its order may have changed since (setZOrder).
    behind_ -= found - children_.begin() < behind_ ? 1 : 0;
    auto taken = std::move(*found);
    children_.erase(found);
    noteShapeChange();
    return taken;
}

void Node::setZOrder(int zOrder) {
    if (std::exchange(zOrder_, zOrder) != zOrder && parent_) {
        // The node moves within the list without leaving the stage, so no lifecycle event is
        // raised. It lands after siblings of the same order.
        parent_->insertByZOrder(parent_->takeChild(*this));
        markDirty();
        tellParent();
    }
}

std::shared_ptr<Node> Node::detach() {
    auto self = shared_from_this();
    if (!parent_) {
        return self;
    }
    if (Runtime::exists()) {
        runtime().releaseAtFrameEnd(self);
    }
    markDirty();
    // The hooks run while the parent is still set. One of them may detach the node itself, so
    // `parent_` is looked at again below.
    leave();
    if (auto* parent = std::exchange(parent_, nullptr)) {
        parent->takeChild(*this);
        parent->onChildrenChanged();
    }
    return self;
}

void Node::removeFromParent() {
    if (parent_) {
        detach()->cleanUp();
    }
}

void Node::removeAllChildren() {
    forEachChild([](Node& child) { child.removeFromParent(); });
}

void Node::removeChildByName(std::string_view name) {
    if (auto* child = directChild(name)) {
        child->removeFromParent();
    }
}

void Node::removeChildByTag(int tag) {
    if (auto* child = directChild(tag)) {
        child->removeFromParent();
    }
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> snapshot(children_.size());
    std::ranges::transform(children_, snapshot.begin(), &std::shared_ptr<Node>::get);
    return snapshot;
}

void Node::forEachChild(const std::function<void(Node&)>& visitor) {
    // The copy keeps each child alive and the loop valid while the visitor changes the tree.
    // Children that have since left are skipped, and those added meanwhile are not visited.
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this) {
            visitor(*child);
        }
    }
}

// Visits from back to front: with children of order -1, 0 and 2, the first child's subtree comes
// first, then this node, then the other two.
void Node::forEachNode(const std::function<void(Node&)>& visitor) {
    bool visitedSelf = false;
    forEachChild([&](Node& child) {
        if (child.zOrder_ >= 0 && !std::exchange(visitedSelf, true)) {
            visitor(*this);
        }
        child.forEachNode(visitor);
    });
    if (!visitedSelf) {
        visitor(*this);
    }
}

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

Node* Node::directChild(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &Node::name_);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::directChild(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag_);
    return found == children_.end() ? nullptr : found->get();
}

// Searches level by level, so a shallow match wins over a deeper one; the node itself is never a
// match.
Node* Node::nearest(std::string_view name) const {
    std::vector<const Node*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const auto& child : queue[next]->children_) {
            if (child->name_ == name) {
                return child.get();
            }
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

// Each part may lie at any depth: "a/b" takes the nearest "a", then the nearest "b" beneath it.
// Another "a" is not tried if that one has no "b".
Node* Node::descendant(std::string_view path) const {
    const auto slash = path.find('/');
    auto* first = nearest(path.substr(0, slash));
    return first && slash != std::string_view::npos ? first->descendant(path.substr(slash + 1)) : first;
}

void Node::throwMissing(std::string_view wanted) const {
    throw std::runtime_error(fmt::format("the node \"{}\" under \"{}\" is {}", wanted, path(),
                                         descendant(wanted) ? "of another type" : "missing"));
}

std::string Node::path() const {
    const auto above = parent_ ? parent_->path() : std::string();
    // Nodes without a name add nothing, not even a slash.
    return above.empty() || name_.empty() ? above + name_ : above + "/" + name_;
}

void Node::enter(Stage& stage) {
    if (phase_ != Phase::Outside) {
        return;
    }
    // Set before the children enter, so that a child added by a hook meanwhile is entered by
    // `adopt`; the loop's snapshot would miss it.
    phase_ = Phase::Entering;
    stage_ = &stage;
    listAnimated();
    forEachChild([&](Node& child) {
        if (phase_ == Phase::Entering) {
            child.enter(stage);
        }
    });
    if (phase_ == Phase::Entering) {
        raise(NodeEvent::Enter);
    }
}

void Node::finishEntering() {
    if (phase_ != Phase::Entering) {
        return;
    }
    phase_ = Phase::Inside;
    forEachChild(&Node::finishEntering);
    if (phase_ == Phase::Inside) {
        raise(NodeEvent::EnterTransitionFinish);
    }
}

void Node::startLeaving() {
    // A node taken away while entering leaves too, so ExitTransitionStart can come without
    // EnterTransitionFinish before it.
    if (phase_ != Phase::Entering && phase_ != Phase::Inside) {
        return;
    }
    phase_ = Phase::Leaving;
    forEachChild(&Node::startLeaving);
    raise(NodeEvent::ExitTransitionStart);
}

void Node::leave() {
    // The whole subtree hears ExitTransitionStart before any of it hears Exit. A hook may already
    // have completed the departure, hence the second check of the phase.
    startLeaving();
    if (phase_ != Phase::Leaving) {
        return;
    }
    phase_ = Phase::Outside;
    forEachChild(&Node::leave);
    stage_ = nullptr;
    raise(NodeEvent::Exit);
}

void Node::cleanUp() {
    // `cleaningUp_` stops a hook from starting the cleanup again, as the lifetime ends only after
    // the children and subscriptions are done with.
    if (!lifetime_.isAlive() || std::exchange(cleaningUp_, true)) {
        return;
    }
    raise(NodeEvent::Cleanup);
    forEachChild(&Node::cleanUp);
    stopAllActions();
    unscheduleAll();
    subscriptions_.clear();
    lifetime_.end();
    // The stage's list lets go of what has ended; should it be revived, it is listed again when it enters.
    listedAnimated_ = false;
    cleaningUp_ = false;
}

void Node::revive() {
    // Stops at a node that is still alive, without looking at its children.
    if (!lifetime_.isAlive()) {
        lifetime_.resume();
        forEachChild(&Node::revive);
    }
}

void Node::raise(NodeEvent event) {
    guarded("node event", [&] {
        switch (event) {
        case NodeEvent::Enter: return onEnter();
        case NodeEvent::EnterTransitionFinish: return onEnterTransitionFinish();
        case NodeEvent::ExitTransitionStart: return onExitTransitionStart();
        case NodeEvent::Exit: return onExit();
        case NodeEvent::Cleanup: return onCleanup();
        }
    });
    // Listeners hear an event after the node's own hook for it has run.
    lifecycle_.emit(event);
}

void Node::tellParent() {
    if (parent_) {
        parent_->onChildrenChanged();
    }
}

} // namespace zandrel
