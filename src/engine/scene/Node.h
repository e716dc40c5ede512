#pragma once

#include "engine/core/Anchor.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Input.h"

namespace zandrel {

class Canvas;
class Stage;

/// In the order of a node's life. Children hear each before their parent, except Cleanup.
enum class NodeEvent { Enter, EnterTransitionFinish, ExitTransitionStart, Exit, Cleanup };

/// What a node has inherited from its ancestors, with its own share applied.
struct DrawState {
    Transform transform; ///< from the node's coordinates to the world's
    Color color;
    float opacity = 1;
    /// Drawn for a loop that steps on its beats and never ends, and so comes round to the very same poses: a canvas
    /// that keeps pictures may keep those of its first round.
    bool comesRound = false;

    bool operator==(const DrawState&) const = default;
};

template <typename T, typename... Args>
std::shared_ptr<T> create(Args&&... args);

/// One element of the scene tree. A parent owns its children. Removal raises its events and ends the node's lifetime
/// at once, but the memory stays until the frame's end, so a node may remove itself from any of its own callbacks.
///
/// As an anchor it ends when it starts to leave the screen, or at its cleanup if it was not on it. A tie of
/// `Order::First` is a child of its own, so it hears of the end among the node's children, before the node's own
/// hooks; one of `Order::Last` hears at the node's exit, after its hooks.
class Node : public std::enable_shared_from_this<Node>, public Anchor {
public:
    static constexpr int noTag = -1;

    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// From creation until a removal with cleanup; adding the node again revives it.
    [[nodiscard]] const Lifetime& lifetime() const override { return lifetime_; }
    Tie tie(std::function<void()> onEnd, Order order = Order::First) override;
    [[nodiscard]] static std::size_t liveCount();
    /// Counts the changes to any node's list of children (a child added, taken away or moved among its siblings), so
    /// that what depends on the trees' shape alone can tell when it has to be found again.
    [[nodiscard]] static std::uint64_t shapeChanges();

    // The tree

    template <typename T, typename... Args>
    T* add(Args&&... args) {
        return addChild(create<T>(std::forward<Args>(args)...));
    }
    /// A child that has another parent is taken from it, without cleanup.
    template <typename T>
    T* addChild(std::shared_ptr<T> child, std::optional<int> zOrder = {}) {
        T* added = child.get();
        adopt(std::move(child), zOrder);
        return added;
    }
    /// Raises ExitTransitionStart, Exit and Cleanup, and ends the actions, timers and subscriptions of the subtree.
    void removeFromParent();
    /// Leaves the parent without cleanup: actions and timers go on when the node is added again.
    std::shared_ptr<Node> detach();
    void removeAllChildren();
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);

    [[nodiscard]] Node* parent() const { return parent_; }
    /// A snapshot in drawing order.
    [[nodiscard]] std::vector<Node*> children() const;
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    /// True for the node itself too.
    [[nodiscard]] bool isWithin(const Node& ancestor) const;

    template <typename T = Node>
    [[nodiscard]] T* childByName(std::string_view name) const {
        return dynamic_cast<T*>(directChild(name));
    }
    template <typename T = Node>
    [[nodiscard]] T* childByTag(int tag) const {
        return dynamic_cast<T*>(directChild(tag));
    }
    /// `path` is names joined by "/"; each is looked for at any depth below the one before, the nearest first.
    template <typename T = Node>
    [[nodiscard]] T* find(std::string_view path) const {
        return dynamic_cast<T*>(descendant(path));
    }
    /// As find, but throws when there is no such `T`.
    template <typename T = Node>
    T* require(std::string_view path) const {
        auto* found = find<T>(path);
        if (!found) {
            throwMissing(path);
        }
        return found;
    }
    /// This node and all below it, in drawing order.
    void forEachNode(const std::function<void(Node&)>& visitor);
    /// The names from the root down to here, for messages.
    [[nodiscard]] std::string path() const;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// Children are drawn by rising z-order, equals in the order they got it; negative ones behind their parent.
    [[nodiscard]] int zOrder() const { return zOrder_; }
    void setZOrder(int zOrder);

    // Place and look

    /// Where the anchor lies, from the parent's bottom left corner.
    [[nodiscard]] Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    /// The point that is placed, scaled about and turned about, as shares of the size; at first the bottom left.
    [[nodiscard]] Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    [[nodiscard]] Size size() const { return size_; }
    [[nodiscard]] float width() const { return size_.width; }
    [[nodiscard]] float height() const { return size_.height; }
    void setSize(Size size);
    [[nodiscard]] Vec2 scale() const { return scale_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    /// Degrees, clockwise.
    [[nodiscard]] float rotation() const { return rotation_; }
    void setRotation(float degrees);
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    /// On the stage, and visible with all its ancestors.
    [[nodiscard]] bool isShown() const;
    /// 0 to 255. The children fade with the node unless setCascadeOpacity(false).
    [[nodiscard]] int opacity() const { return opacity_; }
    void setOpacity(int opacity);
    void setCascadeOpacity(bool cascades);
    /// A tint. It reaches the children only after setCascadeColor(true).
    [[nodiscard]] Color color() const { return color_; }
    void setColor(Color color);
    void setCascadeColor(bool cascades);

    [[nodiscard]] Transform transformToParent() const;
    [[nodiscard]] Transform transformToWorld() const;
    /// Local coordinates start at the node's bottom left corner.
    [[nodiscard]] Vec2 toWorld(Vec2 local) const { return transformToWorld().apply(local); }
    [[nodiscard]] Vec2 toLocal(Vec2 world) const { return transformToWorld().inverse().apply(world); }
    [[nodiscard]] Vec2 worldPosition() const { return parent_ ? parent_->toWorld(position_) : position_; }
    /// In the parent's coordinates.
    [[nodiscard]] Rect boundingBox() const { return transformToParent().apply(Rect({}, size_)); }
    [[nodiscard]] Rect worldBox() const { return transformToWorld().apply(Rect({}, size_)); }
    [[nodiscard]] bool containsWorldPoint(Vec2 world) const;

    // Actions and timers: they advance while the node is on the stage, and end with its cleanup.

    void runAction(Action action, std::optional<int> tag = {}) {
        animator_.run(*this, std::move(action), tag);
        listAnimated();
    }
    void stopAction(int tag) { animator_.stopActions(tag); }
    void stopAllActions() { animator_.stopActions({}); }
    [[nodiscard]] bool hasAction(int tag) const { return animator_.actionCount(tag) > 0; }
    [[nodiscard]] std::size_t actionCount() const { return animator_.actionCount({}); }

    /// A timer given a key replaces the one with that key. stopAllActions leaves timers alone.
    void after(double delay, std::function<void()> callback, std::string key = {});
    void every(double interval, std::function<void()> callback, std::string key = {});
    void everyFrame(std::function<void(double)> callback, std::string key = {});
    void unschedule(std::string_view key) { animator_.unschedule(key); }
    void unscheduleAll() { animator_.unschedule({}); }
    [[nodiscard]] bool isScheduled(std::string_view key) const { return animator_.isScheduled(key); }
    [[nodiscard]] std::size_t timerCount() const { return animator_.timerCount(); }
    /// For a decorative loop whose look needs fewer steps than the display shows: the node's actions and timers
    /// then advance at most this many times a second, each step by the time gathered since the last. 0 is every frame.
    void setFrameRate(float stepsPerSecond) { animator_.setRate(stepsPerSecond); }

    // Events

    /// Between Enter and Exit.
    [[nodiscard]] bool isRunning() const { return stage_ != nullptr; }
    /// Observers hear an event after the node's own hook.
    Subscription observe(std::function<void(NodeEvent)> observer) { return lifecycle_.connect(std::move(observer)); }
    /// An observer of one event that stays for as long as the node.
    void on(NodeEvent event, std::function<void()> callback);
    /// Keeps `subscription` until this node's cleanup.
    void own(Subscription subscription);

    void setTouchListener(TouchListener listener);
    void removeTouchListener() { touchListener_.reset(); }
    [[nodiscard]] bool hasTouchListener() const { return touchListener_ != nullptr; }
    /// Keys are offered to shown nodes from the front to the back, until one answers true.
    void setKeyListener(std::function<bool(Key)> listener) { keyListener_ = std::move(listener); }

    /// Data that another part of the program keeps with the node, one object a type.
    template <typename T>
    T& attach(T value = {}) {
        auto stored = std::make_shared<T>(std::move(value));
        setAttachment(typeid(T), stored);
        return *stored;
    }
    template <typename T>
    [[nodiscard]] T* attachment() const {
        return static_cast<T*>(findAttachment(typeid(T)));
    }

    // Drawing

    /// Draws the subtree. A node that clips overrides it.
    virtual void visit(Canvas& canvas, const DrawState& parent);
    /// Visits, and keeps where the subtree has drawn, so that a change can tell what it uncovers.
    void drawTree(Canvas& canvas, const DrawState& parent);
    /// The world's rectangle that the subtree reached when it was last drawn.
    [[nodiscard]] const Rect& reach() const { return reach_; }
    /// False for a point that this node clips away: no touch there reaches its descendants.
    [[nodiscard]] virtual bool showsChildrenAt(Vec2 /*world*/) const { return true; }
    /// Asks for the node's area, where it was and where it will be, to be drawn again, if the node is shown.
    void markDirty();
    /// A still layer: a subtree that seldom changes and covers what it reaches, such as a backdrop. A canvas that
    /// keeps pictures may draw it once and copy that picture until something in the subtree changes.
    void setStill(bool still);
    [[nodiscard]] bool isStill() const { return still_; }
    /// Grows with each change that shows within the subtree of a still layer.
    [[nodiscard]] std::uint64_t stillVersion() const { return stillVersion_; }
    /// Grows with each change within the subtree, whether it shows or not, so that a canvas can tell a subtree that
    /// is as it was when it last walked it.
    [[nodiscard]] std::uint64_t treeVersion() const { return treeVersion_; }
    /// What a canvas that keeps what its walks meet noted of its last walk of the subtree.
    struct WalkNote {
        std::uint64_t walk = 0; ///< The canvas's count of its walks; 0 for none.
        std::uint64_t version = 0;
        DrawState parent;
        /// Where what the subtree met lies among what that walk met.
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        /// The walk that last went through the subtree, which the later ones repeated, and where it lay then.
        std::uint64_t baseWalk = 0;
        std::uint32_t baseFirst = 0;
    };
    [[nodiscard]] WalkNote& walkNote() { return walkNote_; }

protected:
    /// The second phase of construction, called by create(): overridden hooks and shared_from_this work here.
    virtual void ctor() {}
    virtual void onEnter() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onExit() {}
    virtual void onCleanup() {}
    virtual void onSizeChanged() {}
    /// A child was added, removed, reordered, resized, shown or hidden.
    virtual void onChildrenChanged() {}
    /// Raises the parent's onChildrenChanged.
    void tellParent();

    virtual void draw(Canvas& /*canvas*/, const DrawState& /*state*/) {}
    /// Whether what the node moves comes round to the very same poses, as it does when it steps on its beats and
    /// runs an action that never ends.
    [[nodiscard]] virtual bool comesRound() const { return animator_.comesRound(); }
    [[nodiscard]] bool stepsOnBeats() const { return animator_.stepsOnBeats(); }
    [[nodiscard]] DrawState drawState(const DrawState& parent) const;
    /// Whether the node is on a stage but does not show there, so that what only changes its looks may wait.
    [[nodiscard]] bool isUnseen() const { return stage_ && !isShown(); }
    /// Asks the stage to call catchUp() before it is next drawn, once the node shows again.
    void catchUpOnceShown();
    /// Does what the node left undone while it did not show, as it has asked to, before what it shows is drawn.
    virtual void catchUp() {}

private:
    friend class Stage;
    friend class InputRouter;
    template <typename T, typename... Args>
    friend std::shared_ptr<T> create(Args&&... args);

    enum class Phase { Outside, Entering, Inside, Leaving };

    void adopt(std::shared_ptr<Node> child, std::optional<int> zOrder);
    void insertByZOrder(std::shared_ptr<Node> child);
    std::shared_ptr<Node> takeChild(const Node& child);
    [[nodiscard]] Node* directChild(std::string_view name) const;
    [[nodiscard]] Node* directChild(int tag) const;
    [[nodiscard]] Node* nearest(std::string_view name) const;
    [[nodiscard]] Node* descendant(std::string_view path) const;
    [[noreturn]] void throwMissing(std::string_view path) const;

    void enter(Stage& stage);
    void finishEntering();
    void startLeaving();
    void leave();
    void cleanUp();
    void revive();
    void raise(NodeEvent event);
    void forEachChild(const std::function<void(Node&)>& visitor);
    /// Tells the stage, once, that this node has actions or timers, so that its frames need not look for them.
    void listAnimated();
    static void noteShapeChange();
    /// Grows the tree versions of the node and of its ancestors.
    void noteChange();

    template <typename T>
    bool change(T& member, const T& value);
    void setAttachment(std::type_index type, std::shared_ptr<void> value);
    [[nodiscard]] void* findAttachment(std::type_index type) const;

    Lifetime lifetime_;
    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;
    Phase phase_ = Phase::Outside;
    /// How many of the children come before the node's own drawing: those that had a negative z-order when they took
    /// their place, which is first. A walk then need not read each child's order.
    std::uint32_t behind_ = 0;
    std::vector<std::shared_ptr<Node>> children_;
    std::string name_;
    int tag_ = noTag;
    int zOrder_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    Color color_;
    int opacity_ = 255;
    bool visible_ = true;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool cleaningUp_ = false;
    /// Whether the stage's list of what has actions or timers holds this node.
    bool listedAnimated_ = false;
    /// Whether the stage has been told of a change since the last frame was drawn.
    bool damaged_ = false;
    bool still_ = false;
    std::uint64_t stillVersion_ = 0;
    std::uint64_t treeVersion_ = 0;
    Rect reach_;
    WalkNote walkNote_;

    Animator animator_;
    Signal<NodeEvent> lifecycle_;
    std::vector<Subscription> subscriptions_;
    std::shared_ptr<const TouchListener> touchListener_;
    std::function<bool(Key)> keyListener_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> attachments_;
};

/// Makes a node: the constructor takes `args`, then ctor() builds it.
template <typename T, typename... Args>
std::shared_ptr<T> create(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<Node&>(*node).ctor();
    return node;
}

} // namespace zandrel
