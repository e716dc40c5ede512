#pragma once

#include "engine/scene/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

/// A colour or a gradient of two: from top to bottom, from left to right, or from a centre outwards, by default from
/// the middle to the corners.
struct Paint {
    enum class Kind { Vertical, Horizontal, Radial };

    Color from = colors::transparent;
    Color to = colors::transparent;
    Kind kind = Kind::Vertical;
    /// The share of the way over which `from` holds before it starts to change.
    float start = 0;
    /// Of a radial one, as shares of the width and the height: the centre, and the radii of its outer ring.
    Vec2 center{0.5F, 0.5F};
    Vec2 radius{0.70710677F, 0.70710677F};

    constexpr Paint() = default;
    constexpr Paint(Color color) : from(color), to(color) {}
    constexpr Paint(Color from, Color to, Kind kind = Kind::Vertical) : from(from), to(to), kind(kind) {}

    [[nodiscard]] constexpr bool isVisible() const { return from.a > 0 || to.a > 0; }
    [[nodiscard]] constexpr bool isOpaque() const { return from.a == 255 && to.a == 255; }
    bool operator==(const Paint&) const = default;
};

struct Edge {
    float width = 0;
    Paint paint;
    float dash = 0; ///< The length of dashes and gaps; 0 for an unbroken line.

    bool operator==(const Edge&) const = default;
};

/// With no offset and a bright colour it is a glow.
struct Shadow {
    float blur = 0;
    Vec2 offset;
    Color color = colors::transparent;

    bool operator==(const Shadow&) const = default;
};

/// A rounded rectangle. The edge lies inside it and the shadow outside.
struct BoxStyle {
    /// As `corner`: a pill, or a circle when the box is square.
    static constexpr float round = 1e6;

    Paint fill;
    float corner = 0;
    Edge edge;
    Shadow shadow;

    bool operator==(const BoxStyle&) const = default;
};

struct TextStyle {
    float size = 32;
    bool bold = false;
    Paint fill = colors::white;
    Edge outline;
    Shadow shadow;           ///< Never blurred.
    float lineHeight = 1.25; ///< Times the size, whatever scripts the line holds.

    bool operator==(const TextStyle&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// The written forms, as skin files and layouts hold them. Each throws std::runtime_error on a faulty text.

/// "#rgb", "#rrggbb", "#rrggbbaa" or "none".
Color parseColor(std::string_view text);
/// One colour, or two with "horizontal" or "radial" in front when not vertical.
Paint parsePaint(std::string_view text);
/// A width and a paint, with "dashed" in front for a broken line; or "none".
Edge parseEdge(std::string_view text);
/// Blur, x, y and a colour; or "none".
Shadow parseShadow(std::string_view text);
/// The whole text as one number, at most a million either way; nothing for any other text. It does not throw.
std::optional<float> parseNumber(std::string_view text);
/// Exactly `count` finite numbers.
std::vector<float> parseFloats(std::string_view text, std::size_t count);

using StyleAttributes = std::map<std::string, std::string, std::less<>>;

/// `base` changed by "fill", "corner" (a number or "round"), "edge" and "shadow".
BoxStyle readBoxStyle(const StyleAttributes& attributes, BoxStyle base = {});
/// `base` changed by "fontSize", "bold", "color" (a paint), "outline", "textShadow" and "lineHeight".
TextStyle readTextStyle(const StyleAttributes& attributes, TextStyle base = {});

} // namespace zandrel
