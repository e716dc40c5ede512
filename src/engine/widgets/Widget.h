#pragma once

#include "engine/widgets/Panel.h"

namespace zandrel {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct WidgetState {
    bool selected = false;
    bool focused = false;
    bool pressed = false;
    bool disabled = false;

    bool operator==(const WidgetState&) const = default;
};

/// An attachment that restyles its node when the widget around it, or the node itself, changes state.
struct StateLook {
    std::function<void(Node&, WidgetState)> apply;
};

/// A panel that can be touched, selected and disabled. Every container of a layout file is one.
class Widget : public Panel {
public:
    using Panel::Panel;

    /// Each replaces the earlier callback and turns touches on. A click is a release inside the widget; a release
    /// outside, or a press that became the drag of a list, is Cancelled.
    void onClick(std::function<void()> callback);
    void onTouch(std::function<void(TouchPhase)> callback);
    /// With touches on, nothing behind the widget is touched through it, unless setSwallowsTouches(false).
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowsTouches(bool swallows);
    /// The touch being reported.
    [[nodiscard]] const Touch& touch() const { return touch_; }

    /// A disabled widget looks so, and neither it nor a widget inside it reports touches.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return !state_.disabled; }
    /// Shows the "selected:" look of the widget and of what it holds. It calls no callback.
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return state_.selected; }
    [[nodiscard]] bool isPressed() const { return state_.pressed; }

    /// Applies the StateLook of `node`, with the state of the nearest control or marked widget around it.
    static void restyle(Node& node);

protected:
    /// A control keeps its own state, whatever that of the widgets around it.
    [[nodiscard]] virtual bool isControl() const { return false; }
    /// Called before the callbacks.
    virtual void onTouchPhase(TouchPhase /*phase*/) {}
    virtual TouchListener touchListener();

    void setFocused(bool focused);
    [[nodiscard]] const WidgetState& state() const { return state_; }
    [[nodiscard]] bool acceptsInput() const;

private:
    void track(TouchPhase phase, const Touch& touch);
    void changeState(bool WidgetState::*flag, bool value);

    std::function<void()> onClick_;
    std::function<void(TouchPhase)> onTouch_;
    Touch touch_;
    WidgetState state_;
    bool touchEnabled_ = false;
    bool swallows_ = true;
    bool tracking_ = false;
};

} // namespace zandrel
