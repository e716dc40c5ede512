#pragma once

#include "engine/backend/Painter.h"
#include "engine/io/Disk.h"

namespace zandrel {

/// Keeps the pixels of costly drawings in files, so that a later start of the program copies them in place of painting
/// them again: the welcome screen's backdrop and logo take tens of milliseconds to paint and one to read.
///
/// A raster is known by the drawing's description, its size and pose, the digests of the files that it shows, the
/// program and the versions of the libraries that paint it. A picture file that changes, even under the same name and
/// time, a new size, a new build or a new library paints again. The folder holds at most `budget` bytes: past that,
/// what was kept or recalled longest ago goes. A file that was cut short or damaged is painted again.
class RasterCache {
public:
    /// Drawings of fewer pixels paint about as fast as they read.
    static constexpr int leastPixels = 256 * 1024;

    RasterCache(Path folder, std::size_t budget);

    /// The name that the raster is kept under, for a drawing that shows a picture file, is not cut by a stencil or a
    /// sweep, and has at least `leastPixels`. Nothing for others, and when a file it shows cannot be read.
    [[nodiscard]] std::optional<std::string> nameOf(const Drawing& drawing, const Raster& raster) const;
    /// Fills `pixels`, rows of `pitch` pixels, as `Painter::paint` would, and answers whether all of it is opaque; or
    /// nothing when the raster is not kept whole under that name.
    std::optional<bool> recall(const std::string& name, const Raster& raster, std::span<std::uint32_t> pixels,
                               int pitch);
    /// Keeps what `Painter::paint` made. A failure to write only leaves it out.
    void keep(const std::string& name, const Raster& raster, std::span<const std::uint32_t> pixels, int pitch,
              bool opaque);

    [[nodiscard]] const Path& folder() const { return folder_; }

private:
    /// Removes what was used longest ago, down to the budget, but not `spared`.
    void trim(const Path& spared) const;

    Path folder_;
    std::size_t budget_;
    /// What, beside the drawing, decides the pixels: the program and the libraries.
    std::string painter_;
};

} // namespace zandrel
