#pragma once

#include "engine/scene/Geometry.h"

#include <limits>
#include <optional>

namespace zandrel {

/// No text that must fit its place shrinks below this.
inline constexpr float leastFontSize = 24;
inline constexpr float unbounded = std::numeric_limits<float>::infinity();

struct Length {
    enum class Unit {
        Content, ///< as much as the node's content needs
        Fixed,
        Percent, ///< of the parent, inside its padding
        Fill,    ///< what the parent has left, shared by weight along a row or column
    };

    Unit unit = Unit::Content;
    float value = 0;

    static constexpr Length fixed(float units) { return {Unit::Fixed, units}; }
    static constexpr Length percent(float percent) { return {Unit::Percent, percent}; }
    static constexpr Length fill(float weight = 1) { return {Unit::Fill, weight}; }
};

struct Spacing {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    [[nodiscard]] constexpr Size total() const { return {left + right, top + bottom}; }
};

/// Start is the left or the top.
enum class Align { Start, Center, End };

/// How much of the spare room lies before what is aligned.
constexpr float shareOf(Align align) {
    return align == Align::Start ? 0 : align == Align::Center ? 0.5f : 1;
}

/// What a node asks of its panel along one axis.
struct AxisPlacement {
    Length length;
    float min = 0;
    float max = unbounded;
    /// Distances from the parent's left or bottom edge and from the opposite one. With both, the node stretches.
    std::optional<float> low;
    std::optional<float> high;
    /// Where the anchor lies.
    std::optional<Length> at;
    /// Added to whichever place the node gets.
    float shift = 0;

    [[nodiscard]] bool isPinned() const { return low || high || at; }
};

/// How a panel sizes and places a node; kept with the node as an attachment. A node without one keeps its own size,
/// and in a free panel its own position.
struct Placement {
    AxisPlacement x;
    AxisPlacement y;
    Spacing margin;
    /// Across a row or column, in place of the panel's own alignment.
    std::optional<Align> align;
    /// False leaves the position in a free panel to the code.
    bool docks = true;

    /// What the panel gave last. A node found elsewhere or at another size was changed by code, which then wins.
    Vec2 givenPosition;
    Size givenSize;

    /// A pinned node stays out of its parent's row, column or grid.
    [[nodiscard]] bool isPinned() const { return x.isPinned() || y.isPinned(); }
};

/// How a panel lines up its children.
struct Flow {
    enum class Kind { Free, Row, Column, Grid };
    enum class Justify { Start, Center, End, Between };

    Kind kind = Kind::Free;
    Vec2 gap;
    Spacing padding;
    /// Across the line.
    Align align = Align::Center;
    /// Along the line.
    Justify justify = Justify::Start;
    /// Of a grid; all are equally wide.
    int columns = 1;
};

} // namespace zandrel
