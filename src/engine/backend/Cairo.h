#pragma once

#include "engine/scene/Style.h"

#include <cairo.h>

#include <memory>

// For the backend's own files. On a Cairo context y points down, and so it does in every Rect given with one.
namespace zandrel {

template <auto release>
struct Releaser {
    template <typename T>
    void operator()(T* object) const {
        release(object);
    }
};

/// Owns an object of a C library.
template <typename T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

using CairoSurface = Owned<cairo_surface_t, cairo_surface_destroy>;

/// Restores the context's state at the end of the scope.
class CairoScope {
public:
    explicit CairoScope(cairo_t* cr) : cr_(cr) { cairo_save(cr); }
    CairoScope(const CairoScope&) = delete;
    CairoScope& operator=(const CairoScope&) = delete;
    ~CairoScope() { cairo_restore(cr_); }

private:
    cairo_t* cr_;
};

/// A gradient runs across `area`. Several threads may set sources at once.
void setSource(cairo_t* cr, const Paint& paint, const Rect& area);
/// Lets go of what `setSource` made once for several paints of the same gradient: the small pictures that large radial
/// gradients are enlarged from. Only while nothing is being painted.
void forgetCoarseGradients();
void paintBox(cairo_t* cr, const BoxStyle& box, const Rect& area);

} // namespace zandrel
