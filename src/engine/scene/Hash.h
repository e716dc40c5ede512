#pragma once

#include "engine/scene/Picture.h"

#include <bit>
#include <cstdint>

namespace zandrel {

/// Folds values into the key of a cache.
class Hash {
public:
    template <typename... Values>
    Hash& operator()(const Values&... values) {
        (add(values), ...);
        return *this;
    }
    [[nodiscard]] std::size_t value() const { return value_; }

private:
    template <typename T>
    void add(const T& value) {
        value_ = (value_ ^ std::hash<T>{}(value)) * 0x9e3779b97f4a7c15;
        value_ ^= value_ >> 29;
    }
    template <typename T>
    void add(const std::optional<T>& value) {
        (*this)(value.has_value(), value.value_or(T{}));
    }
    // By their bits, spread over the whole key, rather than through the library's hash of bytes, a call for each: a
    // digest of what a frame draws folds in a few hundred of them. Either zero is the same.
    void add(float value) { add(spread(std::bit_cast<std::uint32_t>(value == 0 ? 0.0F : value))); }
    void add(double value) { add(spread(std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value))); }
    static std::uint64_t spread(std::uint64_t bits) {
        bits *= 0xff51afd7ed558ccd;
        return bits ^ (bits >> 33U);
    }
    void add(Color color) { (*this)(color.r, color.g, color.b, color.a); }
    void add(Size size) { (*this)(size.width, size.height); }
    void add(const Rect& rect) { (*this)(rect.x, rect.y, rect.size()); }
    void add(const Paint& paint) {
        (*this)(paint.from, paint.to, paint.kind, paint.start, paint.center.x, paint.center.y, paint.radius.x,
                paint.radius.y);
    }
    void add(const Edge& edge) { (*this)(edge.width, edge.paint, edge.dash); }
    void add(const Shadow& shadow) { (*this)(shadow.blur, shadow.offset.x, shadow.offset.y, shadow.color); }

    std::size_t value_ = 1;
};

} // namespace zandrel
