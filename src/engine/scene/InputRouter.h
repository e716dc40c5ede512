#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// Takes the pointer and the keyboard to the nodes of the running scene. Points are in world coordinates.
class InputRouter {
public:
    explicit InputRouter(Stage& stage) : stage_(stage) {}

    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled();
    void wheel(Vec2 point, Vec2 notches);
    void key(Key key);
    void text(std::string_view text);

    /// The nodes that have claimed the touch now down, the frontmost first.
    [[nodiscard]] std::vector<Node*> claimants() const;
    /// Cancels the touch for every claimant but `keeper`: a list does so when a press turns into a drag.
    void captureTouch(const Node& keeper);

    void setTextFocus(Node& node, TextFocus focus);
    void clearTextFocus();
    [[nodiscard]] Node* textFocus() const { return focusNode_.get(); }
    /// Takes the focus from a node that is no longer shown.
    void dropHiddenFocus();

private:
    struct Claim {
        Weak<Node> node;
        std::shared_ptr<const TouchListener> listener;

        [[nodiscard]] bool holds() const;
    };
    using Phase = std::function<void(const Touch&)> TouchListener::*;

    /// The shown nodes from the front to the back; with a point, less those clipped away there.
    [[nodiscard]] std::vector<Weak<Node>> frontToBack(std::optional<Vec2> point) const;
    static void collect(Node& node, std::optional<Vec2> point, std::vector<Weak<Node>>& nodes);
    void moveTo(Vec2 point);
    void deliver(const Claim& claim, Phase phase) const;
    void finish(Phase phase);

    Stage& stage_;
    Touch touch_;
    std::vector<Claim> claims_;
    Weak<Node> focusNode_;
    TextFocus focus_;
};

} // namespace zandrel
