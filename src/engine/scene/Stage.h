#pragma once

#include "engine/scene/InputRouter.h"

namespace zandrel {

/// The root of a screen, as large as the visible area.
class Scene : public Node {
public:
    Scene();
};

/// Holds the running scene and the design screen. It is a service: `runtime().emplace<Stage>()`.
class Stage {
public:
    static constexpr Size designSize{1920, 1080};

    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    /// Takes effect at the frame's end. Of several scenes given in one frame only the last enters.
    void replaceScene(std::shared_ptr<Node> scene);
    [[nodiscard]] Node* runningScene() const { return scene_.get(); }

    /// The design screen fits inside the window, and the world grows along the other axis to fill it.
    void setWindowSize(Size pixels);
    [[nodiscard]] Size windowSize() const { return windowSize_; }
    /// In portrait the design screen is 1080 x 1920.
    void setPortrait(bool portrait);
    [[nodiscard]] bool isPortrait() const { return portrait_; }
    /// The window in design units.
    [[nodiscard]] Size visibleSize() const;
    [[nodiscard]] float pixelsPerUnit() const;
    /// From a pixel counted from the window's top left corner.
    [[nodiscard]] Vec2 windowToWorld(Vec2 pixel) const;

    InputRouter& input() { return input_; }

    /// One turn of the loop, without drawing.
    void frame(double dt) { runtime().frame(dt); }
    /// How long until a node of the scene must advance: 0 for the next frame, nothing while all of them rest. The
    /// actions of hidden nodes wait for a frame that is due anyway.
    [[nodiscard]] std::optional<double> timeToNext() const;
    /// What the next frame must draw again.
    struct Damage {
        bool whole = false;
        /// Of the world: where the changed nodes drew, and where they draw now.
        std::vector<Rect> areas;
        /// Whether the whole scene was walked to find where the changed nodes draw now, and every node's reach is
        /// as it will be drawn.
        bool walked = false;
    };

    /// Whether anything that shows has changed since the last render.
    [[nodiscard]] bool isDirty() const { return whole_ || !areas_.empty() || !changed_.empty(); }
    /// The whole window is drawn again. What changes while the scene is drawn asks for nothing.
    void invalidate() { whole_ = whole_ || !drawing_; }
    /// Where the node's subtree drew, and where it will draw, is drawn again. Node::markDirty calls it.
    void invalidate(Node& node);
    /// This area of the world is drawn again, with the next frame that is due: it is no reason for one.
    void invalidate(const Rect& area);
    /// Whether something that shows has changed, so that a frame is due now.
    [[nodiscard]] bool hasChanged() const { return whole_ || !changed_.empty(); }
    /// Hands over what has changed since the last call; it finds where the changed nodes draw now by walking the
    /// scene with `walker`, or else without painting. A canvas that walks it so may keep what it meets, and draw the
    /// frame's areas from that without walking the scene again.
    Damage takeDamage(Canvas* walker = nullptr);
    /// Draws the whole scene; the canvas leaves out what its clipping excludes. Tells whether it was drawn to the end.
    bool render(Canvas& canvas);
    /// Runs `draw` as the scene's drawing, for a canvas that draws from what a walk kept: what changes meanwhile asks
    /// for nothing, and an exception is reported. Tells whether `draw` returned.
    bool whileDrawing(const std::function<void()>& draw);

    /// After the visible size has changed.
    Signal<> onResize;
    /// Just before a running scene exits, and just after the next has entered.
    Signal<> onSceneLeaving;
    Signal<> onSceneEntered;
    /// At the frame's end, after any scene change: the moment for deferred layout.
    Signal<> onSettle;

private:
    void advance(double dt);
    friend class Node;

    /// A node of the running scene that has, or has had, actions or timers.
    void listAnimated(Node& node) {
        animated_.emplace_back(node);
        inWalkOrder_ = false;
    }
    /// The listed nodes that are busy on the running scene, in the order of a walk from the root: a node before its
    /// children, siblings in turn. Those no longer busy or running leave the list.
    const std::vector<Weak<Node>>& takeAnimated();
    /// Lists a node that asks to catch up once it shows; one already listed is not listed again.
    void awaitShowing(Node& node);
    /// Lets each node listed that now shows catch up, before anything is drawn.
    void catchUp();
    /// Where a node lies in a walk of its tree: the places among their siblings of it and its ancestors, from the root.
    static std::vector<std::size_t> placeInTree(const Node& node);
    void endFrame();
    void endScene();
    void shutDown();
    void resized();

    std::shared_ptr<Node> scene_;
    std::shared_ptr<Node> nextScene_;
    InputRouter input_{*this};
    Size windowSize_ = designSize;
    bool portrait_ = false;
    bool whole_ = true;
    bool drawing_ = false;
    std::vector<Rect> areas_;
    std::vector<std::weak_ptr<Node>> changed_;
    /// The changes that takeDamage hands over, in memory kept from frame to frame.
    std::vector<std::weak_ptr<Node>> taking_;
    /// What may have actions or timers, so that a frame need not walk the whole scene to find them.
    std::vector<Weak<Node>> animated_;
    /// The busy nodes of the frame's steps, which may list others: kept from frame to frame.
    std::vector<Weak<Node>> advancing_;
    /// The nodes that wait to show before they catch up, and the same as they are looked at.
    std::vector<Weak<Node>> unshown_;
    std::vector<Weak<Node>> catching_;
    /// Whether animated_ is in the order of a walk, as it stays while no node is listed and neither the trees' shape
    /// nor the running scene changes: finding every node's place and sorting them cost more than the rest of a turn
    /// that has nothing to draw.
    bool inWalkOrder_ = false;
    std::uint64_t orderedShape_ = 0;
    std::vector<Subscription> subscriptions_;
};

inline Stage& stage() {
    return runtime().get<Stage>();
}

} // namespace zandrel
