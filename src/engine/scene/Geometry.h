#pragma once

#include <cstdint>

// Lengths are design units. The origin is at the bottom left and y points up.
namespace zandrel {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Takes any mix of number types, so that braces need no casts.
    template <typename X, typename Y>
    constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    [[nodiscard]] float length() const;
    bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
};

namespace anchor {
inline constexpr Vec2 bottomLeft{0, 0}, bottom{0.5, 0}, bottomRight{1, 0};
inline constexpr Vec2 left{0, 0.5}, center{0.5, 0.5}, right{1, 0.5};
inline constexpr Vec2 topLeft{0, 1}, top{0.5, 1}, topRight{1, 1};
} // namespace anchor

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <typename W, typename H>
    constexpr Size(W width, H height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    [[nodiscard]] constexpr Vec2 center() const { return {width / 2, height / 2}; }
    [[nodiscard]] constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}
    template <typename X, typename Y, typename W, typename H>
    constexpr Rect(X x, Y y, W width, H height) : Rect(Vec2(x, y), Size(width, height)) {}

    [[nodiscard]] constexpr Vec2 origin() const { return {x, y}; }
    [[nodiscard]] constexpr Size size() const { return {width, height}; }
    [[nodiscard]] constexpr float right() const { return x + width; }
    [[nodiscard]] constexpr float top() const { return y + height; }
    [[nodiscard]] constexpr Vec2 center() const { return origin() + size().center(); }
    [[nodiscard]] constexpr bool isEmpty() const { return size().isEmpty(); }
    [[nodiscard]] constexpr bool contains(Vec2 point) const {
        return point.x >= x && point.x <= right() && point.y >= y && point.y <= top();
    }
    [[nodiscard]] constexpr Rect grown(float margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    [[nodiscard]] bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }
    [[nodiscard]] Rect intersection(const Rect& other) const;
    /// The upright rectangle around both; an empty one adds nothing.
    [[nodiscard]] Rect united(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, then turns clockwise by `degrees`, then moves.
    static Transform of(Vec2 translation, Vec2 scale = {1, 1}, float degrees = 0);

    [[nodiscard]] constexpr Vec2 apply(Vec2 point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    /// The upright rectangle around the mapped one.
    [[nodiscard]] Rect apply(const Rect& rect) const;
    /// A transform that flattens the plane has no inverse: every point then maps far outside anything.
    [[nodiscard]] Transform inverse() const;
    /// `inner` first, then this.
    Transform operator*(const Transform& inner) const;
    bool operator==(const Transform&) const = default;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }

    /// This colour tinted by `other`.
    Color operator*(Color other) const;
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color white{255, 255, 255}, black{0, 0, 0}, transparent{0, 0, 0, 0};
} // namespace colors

constexpr float mix(float from, float to, float share) {
    return from * (1 - share) + to * share;
}
constexpr Vec2 mix(Vec2 from, Vec2 to, float share) {
    return {mix(from.x, to.x, share), mix(from.y, to.y, share)};
}
Color mix(Color from, Color to, float share);

} // namespace zandrel
