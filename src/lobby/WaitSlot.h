#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// A scene's one wait overlay, which covers everything else on it.
class WaitSlot {
public:
    explicit WaitSlot(Node& scene) : scene_(scene) {}

    [[nodiscard]] bool isHeld() const { return static_cast<bool>(overlay_); }
    // These two show nothing while an overlay is held.
    void show(bool transparent = false);
    void showPortrait(bool transparent = false);
    /// Shows `overlay` in place of the one that is held.
    void hold(std::shared_ptr<Node> overlay);
    void release();

private:
    Node& scene_;
    Weak<Node> overlay_;
};

} // namespace zandrel
