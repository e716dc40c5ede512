/*
 * Keeps at most one wait overlay on a scene: the show methods yield to a held one, while hold
 * replaces it.
 */
#include "lobby/WaitSlot.h"

#include "foundation/ZOrders.h"
#include "ui/ClientPopWait.h"

namespace zandrel {

void WaitSlot::show(bool transparent) {
    if (!isHeld()) {
        hold(create<PopWait>(transparent)->show(scene_)->shared_from_this());
    }
}

void WaitSlot::showPortrait(bool transparent) {
    if (!isHeld()) {
        hold(create<PopWait_portrait>(transparent));
    }
}

void WaitSlot::hold(std::shared_ptr<Node> overlay) {
    release();
    overlay->setName("popWaitLayer");
    overlay_ = scene_.addChild(std::move(overlay), yl::MAX_INT);
}

void WaitSlot::release() {
    // The slot is emptied before the node is removed, so isHeld() is already false during the
    // removal.
    if (Node* overlay = std::exchange(overlay_, {}).get()) {
        overlay->removeFromParent();
    }
}

} // namespace zandrel
