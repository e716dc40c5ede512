/*
 * The arithmetic of rectangles, affine transforms and colours. Rectangles stay upright: mapping
 * one gives the bounds of the result, so a turned shape's corners are lost.
 */
#include "engine/scene/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zandrel {

float Vec2::length() const {
    return std::hypot(x, y);
}

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(x, other.x), std::max(y, other.y)};
    // Clamped to 0, so rectangles that are apart or only touch give an empty result, which
    // intersects relies on.
    return {low.x, low.y, std::max(std::min(right(), other.right()) - low.x, 0.F),
            std::max(std::min(top(), other.top()) - low.y, 0.F)};
}

Rect Rect::united(const Rect& other) const {
    // Without these two checks an empty rectangle at the origin would stretch the result to (0,
    // 0).
    if (other.isEmpty()) {
        return *this;
    }
    if (isEmpty()) {
        return other;
    }
    const Vec2 low{std::min(x, other.x), std::min(y, other.y)};
    return {low.x, low.y, std::max(right(), other.right()) - low.x, std::max(top(), other.top()) - low.y};
}

Transform Transform::of(Vec2 translation, Vec2 scale, float degrees) {
    if (degrees == 0) {
        return {scale.x, 0, 0, scale.y, translation.x, translation.y};
    }
    // Negated because y points up and degrees run clockwise: a turn of 90 takes (1, 0) to (0, -1).
    const float radians = -degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 center = apply(rect.center());
    // Absolute values add up the reach of both sides whatever their signs: a unit square turned by
    // 45 degrees becomes about 1.41 wide.
    const Size size{std::abs(a * rect.width) + std::abs(c * rect.height),
                    std::abs(b * rect.width) + std::abs(d * rect.height)};
    return {center - size.center(), size};
}

Transform Transform::inverse() const {
    const float determinant = a * d - b * c;
    if (std::abs(determinant) < 1e-12F) {
        constexpr float faraway = -1e6F;
        return {0, 0, 0, 0, faraway, faraway};
    }
    const float k = 1 / determinant;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

Transform Transform::operator*(const Transform& inner) const {
    // Only the origin takes this transform's translation; the columns are directions and take just
    // its linear part.
    const Vec2 origin = apply(Vec2{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
}

Color Color::operator*(Color other) const {
    // Division by 255 keeps white neutral and rounds down: 128 times 128 gives 64.
    const auto times = [](int x, int y) { return static_cast<std::uint8_t>(x * y / 255); };
    return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
}

Color mix(Color from, Color to, float share) {
    const auto channel = [share](float x, float y) {
        // A share may lie outside 0 to 1, as with backOut; 200 to 250 at 1.2 makes 260, which
        // would wrap to 4 without the clamp.
        return static_cast<std::uint8_t>(std::lround(std::clamp(mix(x, y, share), 0.F, 255.F)));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace zandrel
