/*
 * Passes the back key through a tree of nodes until one step takes it, and makes the steps that
 * dialogs attach for this.
 */
#include "ui/BackKeyStep.h"

#include <ranges>

namespace zandrel {

BackKeyStep dialogBackKey(std::function<bool()> closing, bool asks, std::function<void()> cancel) {
    return {[closing = std::move(closing), asks, cancel = std::move(cancel)] {
        if (closing()) {
            return false;
        }
        if (asks) {
            cancel();
        }
        return true;
    }};
}

bool offerBackKey(Node& root) {
    if (!root.isVisible()) {
        return false;
    }
    // Children of a negative order are drawn behind their parent, the others in front of it.
    const auto children = root.children();
    for (Node* child : children | std::views::reverse) {
        // The parent test passes over a child that an earlier step has detached during this walk.
        if (child->zOrder() >= 0 && child->parent() == &root && offerBackKey(*child)) {
            return true;
        }
    }
    if (const auto* step = root.attachment<BackKeyStep>(); step && step->take) {
        // Copied before the call, since the step may close its own node and so destroy the
        // function that is running.
        const auto take = step->take;
        if (take()) {
            return true;
        }
    }
    for (Node* child : children | std::views::reverse) {
        if (child->zOrder() < 0 && child->parent() == &root && offerBackKey(*child)) {
            return true;
        }
    }
    return false;
}

} // namespace zandrel
