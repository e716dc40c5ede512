#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Picture.h"

namespace zandrel {

struct DrawOptions {
    bool grey = false;
    bool flipX = false;
    bool flipY = false;
    /// The share of a turn that shows, clockwise from twelve o'clock; anticlockwise when negative.
    float sweep = 1;
};

/// What nodes draw on. Areas are in the coordinates that the given transform takes to the world.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void fill(const Rect& area, Color color, const DrawState& state) = 0;
    virtual void draw(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) = 0;

    /// Until the matching popClip, nothing shows outside the upright rectangle around `area`.
    virtual void pushClip(const Rect& area, const Transform& transform) = 0;
    /// Until the matching popClip, things show only as far as `stencil` is opaque.
    virtual void pushStencil(PicturePtr stencil, const Rect& area, const Transform& transform) = 0;
    virtual void popClip() = 0;
};

struct TextMetrics {
    Size size;
    int lines = 1;
    bool cut = false; ///< It ends in an ellipsis.
};

/// What the scene must know of fonts and picture files. The backend installs it as a service.
class Measurer {
public:
    virtual ~Measurer() = default;

    virtual TextMetrics measure(const TextBlock& text) = 0;
    /// Nothing when the file is no picture.
    virtual std::optional<Size> imageSize(const ImageFile& file) = 0;
    virtual bool hasIcon(const std::string& name) = 0;
};

inline Measurer& measurer() {
    return runtime().get<Measurer>();
}

} // namespace zandrel
