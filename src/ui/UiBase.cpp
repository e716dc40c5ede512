#include "ui/UiBase.h"

#include "engine/scene/Stage.h"

namespace zandrel {
namespace {

constexpr float startScale = 0.8F;
constexpr double growSeconds = 0.2;
constexpr double fadeSeconds = 0.4;

} // namespace

void uiBase::show() {
    if (!widget) {
        return;
    }
    if (needMoveInAction) {
        moveIn();
    }
    widget->setVisible(true);
}

void uiBase::hide() {
    if (widget) {
        widget->setVisible(false);
    }
}

void uiBase::destroy() {
    if (const auto node = std::exchange(widget, {})) {
        node->removeFromParent();
        onHide();
    }
}

void uiBase::onHide() {
    if (const auto callback = onCloseCallback) {
        callback();
    }
}

void uiBase::moveIn() {
    if (!widget) {
        return;
    }
    widget->setAnchor(anchor::center);
    widget->setPosition(stage().visibleSize().center());
    widget->setScale(startScale);
    widget->setOpacity(0);
    widget->stopAllActions();
    widget->runAction(act::spawn({act::scaleTo(growSeconds, 1), act::fadeIn(fadeSeconds),
                                  act::call(whileAlive(lifetime_, [this] { onShow(); }))}));
}

void uiBase::registerNodeEvent() {
    if (!widget) {
        return;
    }
    widgetEvents_ = widget->observe([this](NodeEvent event) {
        if (event == NodeEvent::Enter) {
            onEnter();
        } else if (event == NodeEvent::Exit) {
            onExit();
        }
    });
}

} // namespace zandrel
