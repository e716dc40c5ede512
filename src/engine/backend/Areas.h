#pragma once

#include "engine/scene/Geometry.h"

#include <algorithm>
#include <vector>

namespace zandrel {

/// Whether `a`, grown by `margin` on every side, and `b` overlap: `a.grown(margin).intersects(b)` to the last bit,
/// without making the rectangles.
[[nodiscard]] inline bool nearEnough(const Rect& a, float margin, const Rect& b) {
    const Rect grown = a.grown(margin);
    const float width = std::min(grown.right(), b.right()) - std::max(grown.x, b.x);
    const float height = std::min(grown.top(), b.top()) - std::max(grown.y, b.y);
    // As Rect::isEmpty goes: an overlap that is not a number is not empty.
    return !(width <= 0) && !(height <= 0);
}

/// Whether the two overlap: `a.intersects(b)` to the last bit, without making their intersection.
[[nodiscard]] inline bool overlaps(const Rect& a, const Rect& b) {
    const float width = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const float height = std::min(a.top(), b.top()) - std::max(a.y, b.y);
    return !(width <= 0) && !(height <= 0);
}

/// Joins areas that overlap or come within `nearby` of each other, and then the pairs whose join wastes least, down to
/// `most`. The first pair that is near, in the order of the list, is joined first, into the first of the two, until no
/// two are near; each join looks again only at what it can have changed.
void joinAreas(std::vector<Rect>& areas, float nearby, std::size_t most);

} // namespace zandrel
