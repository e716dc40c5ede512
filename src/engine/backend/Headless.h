#pragma once

#include "engine/io/Disk.h"
#include "engine/scene/Geometry.h"

#include <memory>

namespace zandrel {

struct Screenshot {
    int width = 0;
    int height = 0;
    /// Row by row from the top.
    std::vector<Color> pixels;

    /// The pixel at a point of the world.
    [[nodiscard]] Color at(Vec2 world) const;
    /// Makes missing folders.
    [[nodiscard]] bool savePng(const Path& file) const;
};

/// The backend with no display and no sound: `runtime().emplace<Headless>()`, before any label or sprite is made.
/// It measures as the window does, and makes pixels only when asked, at the stage's window size.
class Headless {
public:
    Headless();
    ~Headless();

    /// Draws one frame as a window on the software renderer would, shortcuts included.
    void render();
    /// Draws the stage with everything at its sharpest.
    Screenshot capture();
    /// What the frames drawn so far show, as a window would, without drawing.
    [[nodiscard]] Screenshot shown() const;
    /// What the last render drew, in pixels counted from the top left corner.
    [[nodiscard]] std::vector<Rect> drawnAreas() const;
    bool screenshot(const Path& file) { return capture().savePng(file); }

    [[nodiscard]] std::size_t textureCount() const;
    [[nodiscard]] std::size_t textureBytes() const;
    /// How often a picture has been made pixels.
    [[nodiscard]] std::size_t rasterCount() const;
    /// How many of those pictures took fresh memory, not a texture let go before.
    [[nodiscard]] std::size_t freshTextureCount() const;
    /// How many still layers are kept as pictures of their own.
    [[nodiscard]] std::size_t stillCount() const;
    /// How many areas keep a picture of what lies beneath their changes.
    [[nodiscard]] std::size_t underlayCount() const;
    /// How many pictures of whole areas are kept for the loops that come round to them, and their bytes.
    [[nodiscard]] std::size_t repeatCount() const;
    [[nodiscard]] std::size_t repeatBytes() const;
    /// How many pictures of areas have taken fresh memory, not that of one let go.
    [[nodiscard]] std::size_t freshAreaPictureCount() const;
    /// How many of the window's pixels have been copied from pictures of areas.
    [[nodiscard]] std::size_t areaCopiedPixels() const;
    /// How many pairs of an area's pictures have been compared to learn where they differ.
    [[nodiscard]] std::size_t comparedPictureCount() const;
    /// The bytes held for stretching copies.
    [[nodiscard]] std::size_t stretchBytes() const;

private:
    struct Target;
    Target& target();

    std::unique_ptr<Target> target_;
};

} // namespace zandrel
