#pragma once

#include "engine/scene/Canvas.h"

namespace zandrel {

/// Shows its children, and lets them be touched, only inside its own rectangle or stencil.
class ClipNode : public Node {
public:
    explicit ClipNode(Size size = {}) { setSize(size); }

    /// A picture stretched over the node: the children show where it is opaque. Null clips to the rectangle.
    void setStencil(PicturePtr stencil);
    /// By name. A node with no size yet takes the picture's.
    void setStencil(std::string_view name);
    /// A rounded rectangle for a stencil; BoxStyle::round gives a circle.
    void setCorner(float radius);
    void setClipping(bool clipping);
    [[nodiscard]] bool isClipping() const { return clipping_; }

    void visit(Canvas& canvas, const DrawState& parent) override;
    [[nodiscard]] bool showsChildrenAt(Vec2 world) const override { return !clipping_ || containsWorldPoint(world); }

private:
    PicturePtr stencil_;
    bool clipping_ = true;
};

} // namespace zandrel
