#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// The base of a screen that is a plain object around a layout, not a node itself. Others may remove the widget.
class uiBase {
public:
    virtual ~uiBase() = default;

    void show();
    void hide();
    [[nodiscard]] bool isActive() const { return static_cast<bool>(widget); }
    /// Removes the widget and calls onHide, if it is still there.
    void destroy();
    /// Grows and fades the widget in at the middle of the screen.
    virtual void moveIn();
    /// From now on onEnter and onExit follow the widget.
    void registerNodeEvent();

    Weak<Node> widget;
    int zorder = 1; ///< For the derived class to add its widget at.
    bool needMoveInAction = false;
    std::function<void()> onCloseCallback;

protected:
    /// As the move-in starts.
    virtual void onShow() {}
    virtual void onHide();
    virtual void onEnter() {}
    virtual void onExit() {}

private:
    Subscription widgetEvents_;
    Lifetime lifetime_;
};

} // namespace zandrel
