/*
 * Paints a box on a Cairo context as shadow, fill and edge, each laid over the one before, and
 * turns paints into Cairo sources. Shapes are added to the current path, so that two of them under
 * one even-odd fill leave a hole. A large radial gradient is painted once into a small picture,
 * shared between threads behind a mutex, and stretched over its area.
 */
#include "engine/backend/Cairo.h"

#include <mutex>
#include <numbers>
#include <vector>

namespace zandrel {
namespace {

// Keeps a corner between 0 and half the shorter side: 16 on a 100 by 20 box becomes 10, and a
// negative one, as an inset can give, becomes 0.
float cornerWithin(const Rect& area, float corner) {
    return std::max(0.0F, std::min({corner, area.width / 2, area.height / 2}));
}

// Adds nothing for an empty area. Cairo joins the four arcs with the straight sides; the new
// sub-path keeps it from drawing a line from an earlier shape to the first arc.
void addRoundedRectangle(cairo_t* cr, const Rect& area, float corner) {
    constexpr double quarter = std::numbers::pi / 2;
    if (area.isEmpty()) {
        return;
    }
    const float radius = cornerWithin(area, corner);
    const Rect centers = area.grown(-radius);
    cairo_new_sub_path(cr);
    cairo_arc(cr, centers.right(), centers.y, radius, -quarter, 0);
    cairo_arc(cr, centers.right(), centers.top(), radius, 0, quarter);
    cairo_arc(cr, centers.x, centers.top(), radius, quarter, 2 * quarter);
    cairo_arc(cr, centers.x, centers.y, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

/// Stacks translucent rings, which costs by the box's outline where a real blur would cost by its area.
void paintShadow(cairo_t* cr, const BoxStyle& box, const Rect& area, float corner) {
    constexpr int mostRings = 12;
    const auto& shadow = box.shadow;
    const Rect cast(area.origin() + Vec2(shadow.offset.x, -shadow.offset.y), area.size());
    const int rings = std::clamp(static_cast<int>(shadow.blur), 1, mostRings);
    // The hole under the box must lie inside even the smallest ring, which is inset by less than
    // half the blur and moved by the offset. Where it stuck out, the even-odd rule would paint it.
    const float hidden = shadow.blur / 2 + shadow.offset.length() + 1;
    const CairoScope scope(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    double darkness = 0;
    for (int ring = 0; ring < rings; ++ring) {
        const float share = static_cast<float>(ring + 1) / static_cast<float>(rings);
        const float spread = mix(shadow.blur, -shadow.blur / 2, share - 0.5F / static_cast<float>(rings));
        const double wanted = shadow.color.a / 255.0 * share * share * (3 - 2 * share);
        // Each ring goes over those before it, so its opacity only lifts their sum to the wanted
        // one: for an opaque shadow of two rings, 0.5 and then (1 - 0.5) / (1 - 0.5) = 1. Darkness
        // can reach 1 only with the last ring, so the divisor is never 0.
        cairo_set_source_rgba(cr, shadow.color.r / 255.0, shadow.color.g / 255.0, shadow.color.b / 255.0,
                              (wanted - darkness) / (1 - darkness));
        darkness = wanted;
        addRoundedRectangle(cr, cast.grown(spread), corner + spread);
        addRoundedRectangle(cr, area.grown(-hidden), corner - hidden);
        cairo_fill(cr);
    }
}

/// A shadow must not show through a translucent box.
void paintShadowAround(cairo_t* cr, const BoxStyle& box, const Rect& area, float corner) {
    cairo_push_group(cr);
    paintShadow(cr, box, area, corner);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    addRoundedRectangle(cr, area, corner);
    cairo_fill(cr);
    // Popping also restores the state from before the push, so the clear operator ends with the
    // group.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// A stroke reaches half its width to each side of the path, so the path is inset by that half to
// keep the line within the area.
void paintEdge(cairo_t* cr, const Edge& edge, const Rect& area, float corner) {
    const double dash = edge.dash;
    cairo_set_dash(cr, &dash, dash > 0 ? 1 : 0, 0);
    cairo_set_line_width(cr, edge.width);
    addRoundedRectangle(cr, area.grown(-edge.width / 2), corner - edge.width / 2);
    setSource(cr, edge.paint, area);
    cairo_stroke(cr);
}

// The caller owns the pattern and adds the colour stops.
cairo_pattern_t* gradientAcross(const Rect& area, const Paint& paint) {
    if (paint.kind == Paint::Kind::Vertical) {
        return cairo_pattern_create_linear(0, area.y, 0, area.top());
    }
    if (paint.kind == Paint::Kind::Horizontal) {
        return cairo_pattern_create_linear(area.x, 0, area.right(), 0);
    }
    auto* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_matrix_t toUnit;
    // Maps the gradient's ellipse onto the unit circle; the translation, though added last,
    // applies first. With x 0, width 200, centre 0.5 and radius 0.5, the point 200 becomes (200 -
    // 100) / 100 = 1.
    cairo_matrix_init_scale(&toUnit, 1 / (area.width * paint.radius.x), 1 / (area.height * paint.radius.y));
    cairo_matrix_translate(&toUnit, -(area.x + paint.center.x * area.width), -(area.y + paint.center.y * area.height));
    cairo_pattern_set_matrix(pattern, &toUnit);
    return pattern;
}

/// The small pictures of radial gradients painted coarse lately, each made once for all the bands of a large picture
/// that shows it. They are only read once made, and go at the end of each batch.
class CoarseGradients {
public:
    using Pixels = std::shared_ptr<const std::vector<std::uint32_t>>;

    /// Made with the lock held: the bands that start together all wait for the first to make it.
    Pixels of(const Paint& paint, int side) {
        const std::scoped_lock lock(mutex_);
        const auto known = std::ranges::find_if(
            made_, [&](const auto& each) { return each.first == paint && each.second->size() == area(side); });
        if (known != made_.end()) {
            return known->second;
        }
        auto pixels = std::make_shared<std::vector<std::uint32_t>>(area(side));
        const CairoSurface small(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->data()),
                                                                     CAIRO_FORMAT_ARGB32, side, side, side * 4));
        const Owned<cairo_t, cairo_destroy> context(cairo_create(small.get()));
        // Calls back into setSource with the lock held. A side equal to the limit is not above it,
        // so the gradient is painted directly; asking for a coarse one here would lock the mutex
        // twice.
        setSource(context.get(), paint, {0, 0, static_cast<float>(side), static_cast<float>(side)});
        cairo_paint(context.get());
        cairo_surface_finish(small.get());
        made_.emplace_back(paint, pixels);
        return made_.back().second;
    }

    void forget() {
        const std::scoped_lock lock(mutex_);
        made_.clear();
    }

private:
    static std::size_t area(int side) { return static_cast<std::size_t>(side) * static_cast<std::size_t>(side); }

    std::mutex mutex_;
    std::vector<std::pair<Paint, Pixels>> made_;
};

CoarseGradients& coarseGradients() {
    static CoarseGradients gradients;
    return gradients;
}

/// Cairo computes a radial gradient slowly, so a large one is made small and then enlarged: it has no detail to lose.
void setCoarseSource(cairo_t* cr, const Paint& paint, const Rect& area, int side) {
    // A surface of its own over the shared pixels, which it keeps while Cairo holds it.
    auto pixels = coarseGradients().of(paint, side);
    const CairoSurface small(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels->data())), CAIRO_FORMAT_ARGB32, side, side,
        side * 4));
    static cairo_user_data_key_t keeping;
    // The surface holds its own share of the pixels, so they last until Cairo destroys it, even if
    // the cache has let go of them.
    cairo_surface_set_user_data(small.get(), &keeping, new CoarseGradients::Pixels(std::move(pixels)),
                                [](void* kept) { delete static_cast<CoarseGradients::Pixels*>(kept); });
    cairo_set_source_surface(cr, small.get(), 0, 0);
    // The outermost pixels lie outside the area, so that the filter never reads beyond them.
    cairo_matrix_t toSmall;
    // The area's edges land on 2 and side - 2: with side 192 and width 940 the scale is 188 / 940
    // = 0.2, and the right edge falls on 190.
    cairo_matrix_init_translate(&toSmall, 2, 2);
    cairo_matrix_scale(&toSmall, (side - 4.0) / area.width, (side - 4.0) / area.height);
    cairo_matrix_translate(&toSmall, -area.x, -area.y);
    cairo_pattern_set_matrix(cairo_get_source(cr), &toSmall);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
}

} // namespace

void setSource(cairo_t* cr, const Paint& paint, const Rect& area) {
    constexpr int coarseSide = 192;
    // Returning here for an empty area also keeps its zero sides out of the divisions below.
    if (paint.from == paint.to || area.isEmpty()) {
        cairo_set_source_rgba(cr, paint.from.r / 255.0, paint.from.g / 255.0, paint.from.b / 255.0,
                              paint.from.a / 255.0);
        return;
    }
    if (paint.kind == Paint::Kind::Radial && std::min(area.width, area.height) > coarseSide) {
        setCoarseSource(cr, paint, area, coarseSide);
        return;
    }
    const Owned<cairo_pattern_t, cairo_pattern_destroy> pattern(gradientAcross(area, paint));
    for (const auto& [offset, color] : {std::pair(paint.start, paint.from), {1.0F, paint.to}}) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), offset, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                                          color.a / 255.0);
    }
    cairo_set_source(cr, pattern.get());
}

void forgetCoarseGradients() {
    coarseGradients().forget();
}

// The scope keeps the dash, line width and source from reaching the caller. An opaque fill covers
// whatever shadow lies beneath it, so only other fills need the costlier group.
void paintBox(cairo_t* cr, const BoxStyle& box, const Rect& area) {
    const CairoScope scope(cr);
    const float corner = cornerWithin(area, box.corner);
    if (box.shadow.color.a > 0) {
        (box.fill.isOpaque() ? paintShadow : paintShadowAround)(cr, box, area, corner);
    }
    if (box.fill.isVisible()) {
        addRoundedRectangle(cr, area, corner);
        setSource(cr, box.fill, area);
        cairo_fill(cr);
    }
    if (box.edge.width > 0) {
        paintEdge(cr, box.edge, area, corner);
    }
}

} // namespace zandrel
