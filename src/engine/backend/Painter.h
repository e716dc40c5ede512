#pragma once

#include "engine/scene/Canvas.h"

#include <functional>
#include <span>

namespace zandrel {

class RasterCache;
class Images;
class Typesetter;

/// How a picture lies on the screen.
struct Pose {
    Vec2 scale;        ///< Pixels for each design unit.
    float degrees = 0; ///< Clockwise.

    bool operator==(const Pose&) const = default;
};

struct Stencil {
    PicturePtr picture;
    Size size;
    /// From the stencil's coordinates to those of what it cuts.
    Transform transform;
};

/// All that decides a picture's pixels, except its pose.
struct Drawing {
    const Picture& picture;
    Size size;
    DrawOptions options;
    std::vector<Stencil> stencils;

    [[nodiscard]] std::size_t key() const;
};

/// The grid of pixels that holds a drawing in some pose.
struct Raster {
    int width = 0;
    int height = 0;
    /// Of the first pixel from the drawing's top left corner, in pixels rightwards and downwards.
    Vec2 offset;
    /// The pose's scale, adjusted to make the drawing a whole number of pixels.
    Vec2 scale;
    float degrees = 0;

    /// An upright drawing's sides fall on pixel edges.
    static Raster of(const Drawing& drawing, const Pose& pose);
};

/// The fonts that painting a drawing draws glyphs with, as bits. A vector file's text holds those of text throughout.
enum FontUse : unsigned { noFonts = 0, textFonts = 1, emojiFont = 2, iconFont = 4, allText = 9 };

/// A drawing to be painted by `Painter::paintAll`.
struct PaintJob {
    Drawing drawing;
    Raster raster;
    std::span<std::uint32_t> pixels;
    bool cleared = false;
    bool opaque = false; ///< What `paint` answers, once painted.
};

/// Turns pictures into pixels, and tells the scene their sizes.
class Painter final : public Measurer {
public:
    /// Makes one the runtime's Measurer, unless it already has one.
    static Painter& install();

    /// Paints with up to `threads` threads of its own beside the caller's, by default as many as the machine spares:
    /// with none, everything is painted on the caller's thread, one picture after another.
    explicit Painter(std::optional<std::size_t> threads = std::nullopt);
    ~Painter() override;

    TextMetrics measure(const TextBlock& text) override;
    std::optional<Size> imageSize(const ImageFile& file) override;
    bool hasIcon(const std::string& name) override;

    /// Fills `pixels` with ARGB that is not premultiplied, in rows of equal length from the top, and answers whether
    /// all of it is opaque. `cleared` says that they are all zero already, as a fresh texture's are.
    bool paint(const Drawing& drawing, const Raster& raster, std::span<std::uint32_t> pixels, bool cleared = false);

    /// Paints each as `paint` would, several at a time on threads of its own, and returns once all are painted.
    /// Their pictures and pixels must stay as they are until then; nothing else is shared with the threads. With
    /// `prepare`, which gives a job its raster's pixels, jobs are given theirs on this thread one after another while
    /// the first are painted; should it throw, the jobs under way are finished and the rest left unpainted. A picture
    /// that fills a window is painted in bands of rows side by side, which `paint` paints the same way.
    void paintAll(std::span<PaintJob> jobs, const std::function<void(PaintJob&)>& prepare = {});

    /// From now on, costly drawings are kept in `cache` and taken from it, as `RasterCache` tells.
    void keepRastersIn(std::unique_ptr<RasterCache> cache);

private:
    struct Tools;
    class Crew;
    /// Rows of a raster, from the top.
    struct Rows {
        int first = 0;
        int count = 0;
    };

    /// None where the machine has too few cores to spare.
    Crew* crew();
    [[nodiscard]] FontUse fontsOf(const Drawing& drawing) const;
    /// How many bands of rows the drawing is painted in: 1 for all but pictures that fill a window.
    [[nodiscard]] static int bandsOf(const Drawing& drawing, const Raster& raster, FontUse fonts);
    static bool paintAnew(Tools& tools, const Drawing& drawing, const Raster& raster, std::span<std::uint32_t> pixels,
                          int pitch, bool cleared);
    /// Paints the drawing, clipped to `rows` where they are given, touching no other pixels. Cairo rounds a transform
    /// that is not in whole pixels about the middle of what it draws, so that a band may differ from the same rows
    /// painted whole by a step of rounding here and there. Answers whether all that it painted is opaque.
    static bool paintWhole(Tools& tools, const Drawing& drawing, const Raster& raster, std::span<std::uint32_t> pixels,
                           int pitch, bool cleared, std::optional<Rows> rows = std::nullopt);

    std::unique_ptr<Typesetter> typesetter_;
    std::unique_ptr<Images> images_;
    std::unique_ptr<Tools> tools_;
    /// Made at the first drawings painted side by side.
    std::unique_ptr<Crew> crew_;
    std::unique_ptr<RasterCache> kept_;
    std::optional<std::size_t> threads_;
};

} // namespace zandrel
