#include "lobby/PopupStack.h"

#include "engine/core/Log.h"
#include "ui/ClosePopup.h"

namespace zandrel {
namespace {

/// Longer than any pop-up chain, so that only a pop-up which reopens itself for ever meets it.
constexpr int maxClosingRounds = 16;

} // namespace

void PopupStack::addPopLayer(std::shared_ptr<Node> popup, int zOrder) {
    if (!popup) {
        log::warn("there is no pop-up to show");
        return;
    }
    addChild(std::move(popup), zOrder);
}

Node* PopupStack::topmost() const {
    return childCount() > 0 ? children().back() : nullptr;
}

int PopupStack::getPopLevel() const {
    const auto* top = dynamic_cast<const TransitionLayer*>(topmost());
    return top ? top->getLevel() + 1 : TransitionLayer::SECOND_LEVEL;
}

bool PopupStack::removePop() {
    Node* top = topmost();
    if (!top) {
        return false;
    }
    if (auto* layer = dynamic_cast<TransitionLayer*>(top); !layer || !layer->onKeyBack()) {
        closePopup(top);
    }
    return true;
}

void PopupStack::removeAllPop() {
    for (int round = 0; round < maxClosingRounds && childCount() > 0; ++round) {
        for (Node* popup : children()) {
            if (popup->parent() == this && popup->isVisible()) {
                closePopup(popup);
            }
            // One that is hidden, still opening or playing a closing animation.
            if (popup->parent() == this) {
                popup->removeFromParent();
            }
        }
    }
}

} // namespace zandrel
