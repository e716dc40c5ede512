#pragma once

#include "engine/scene/Geometry.h"

#include <functional>
#include <string_view>

namespace zandrel {

/// The pointer while it is down, in world coordinates.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    [[nodiscard]] Vec2 delta() const { return location - previous; }
};

/// A touch is offered to the listeners of shown nodes from the front to the back. Those whose `began` answers true
/// claim it and hear the rest of it.
struct TouchListener {
    /// Left empty, it claims every touch that it is offered.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    /// The mouse wheel over the node or one of its descendants, in notches; y is positive away from the player.
    std::function<void(Vec2)> wheel;
    /// A touch claimed here is not offered to the nodes behind.
    bool swallows = true;
    /// Only touches that begin inside the node's own rectangle are offered.
    bool withinBounds = false;
    /// Offered even the touches that a descendant swallowed: how a list scrolls when dragged by one of its buttons.
    bool seesDescendants = false;
    /// It only keeps touches from what lies beneath, as a busy overlay does, and answers none: its going ends no
    /// click.
    bool barrier = false;
    /// Its began claims every touch that it is offered and may act on it at once, as a control that acts as the finger
    /// lands does: a touch that it would only have to give up again is not offered to it.
    bool claimsWhenOffered = false;
};

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Tab };

/// What has the keyboard.
struct TextFocus {
    /// Typed or pasted text.
    std::function<void(std::string_view)> text;
    /// Answers whether it used the key.
    std::function<bool(Key)> key;
    /// The focus has moved on, or its node has left the screen.
    std::function<void()> lost;
};

} // namespace zandrel
