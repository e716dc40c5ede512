/*
 * Covers a node with an empty child of the visible size that takes the touches; its fixed name is
 * how a later call finds it to replace or remove it.
 */
#include "presentation/TouchFilter.h"

#include "engine/scene/Stage.h"
#include "foundation/ZOrders.h"
#include "presentation/Toast.h"

namespace zandrel::ExternalFun {

void popupTouchFilter(double showTime, bool autohide, std::string msg, Node* parent) {
    parent = parent ? parent : stage().runningScene();
    if (!parent) {
        return;
    }
    parent->removeChildByName(touchFilterName);

    auto* filter = parent->addChild(create<Node>(), yl::ZORDER::Z_FILTER_LAYER);
    filter->setName(touchFilterName);
    filter->setSize(stage().visibleSize());
    // `showToast` drops an empty message or a time under one second, so such a touch is swallowed
    // and nothing appears.
    filter->setTouchListener(
        {.ended = [showTime, msg = std::move(msg)](const Touch&) { showToast(msg, showTime); }, .barrier = true});
    if (autohide) {
        filter->after(showTime, [filter] { filter->removeFromParent(); });
    }
}

void dismissTouchFilter() {
    if (auto* scene = stage().runningScene()) {
        scene->removeChildByName(touchFilterName);
    }
}

} // namespace zandrel::ExternalFun
