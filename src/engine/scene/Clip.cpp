/*
 * Wraps the node's ordinary visit in a pushed stencil or rectangle, so that the node's own drawing
 * is clipped along with its children's.
 */
#include "engine/scene/Clip.h"

#include "engine/scene/Pictures.h"

namespace zandrel {

void ClipNode::setStencil(PicturePtr stencil) {
    stencil_ = std::move(stencil);
    markDirty();
}

void ClipNode::setStencil(std::string_view name) {
    setStencil(pictures().get(name));
    if (stencil_ && size().isEmpty()) {
        setSize(stencil_->size());
    }
}

void ClipNode::setCorner(float radius) {
    setStencil(makePicture({1, 1}, BoxStyle{.fill = colors::white, .corner = radius}));
}

void ClipNode::setClipping(bool clipping) {
    clipping_ = clipping;
    markDirty();
}

void ClipNode::visit(Canvas& canvas, const DrawState& parent) {
    // Nothing is pushed on this path, so it must return before popClip.
    if (!clipping_ || !isVisible()) {
        Node::visit(canvas, parent);
        return;
    }
    // The clip needs this node's own transform, while Node::visit below is still given the
    // parent's state.
    const auto transform = drawState(parent).transform;
    if (stencil_) {
        canvas.pushStencil(stencil_, {{}, size()}, transform);
    } else {
        canvas.pushClip({{}, size()}, transform);
    }
    Node::visit(canvas, parent);
    canvas.popClip();
}

} // namespace zandrel
