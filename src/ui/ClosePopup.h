#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

/// Closes a pop-up in its own way, if it has one. Null is ignored.
inline void closePopup(Node* popup) {
    if (auto* layer = dynamic_cast<TransitionLayer*>(popup)) {
        layer->animationRemove();
    } else if (popup) {
        popup->removeFromParent();
    }
}

} // namespace zandrel
