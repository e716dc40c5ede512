#pragma once

#include "engine/scene/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace zandrel {

/// 32-bit pixels in rows from the top, `pitch` bytes apart.
template <typename Pixel>
struct PixelRows {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    [[nodiscard]] Pixel* row(int y) const {
        using Byte = std::conditional_t<std::is_const_v<Pixel>, const std::uint8_t, std::uint8_t>;
        return reinterpret_cast<Pixel*>(reinterpret_cast<Byte*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

/// A copy of a whole picture, scaled and turned, in the target's pixels.
struct TransformedCopy {
    /// Where the picture's corners lie before the turn.
    Rect placed;
    /// Clockwise about the centre of `placed`.
    float degrees = 0;
    /// Multiplies the picture's channels; its alpha is the copy's opacity.
    Color tint;
    /// Else the picture's colour replaces what lies beneath, as for an opaque picture.
    bool blend = true;
};

/// Copies straight ARGB `source` into the XRGB `target`, filtered bilinearly, as SDL's software renderer copies a
/// texture scaled with linear filtering or turned, and blends as it does. Only the pixels of `clip` are touched, and
/// no pixel outside the target, so that a copy of which the frame shows a little costs a little; SDL makes the
/// whole copy in fresh surfaces first.
void copyTransformed(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target,
                     const TransformedCopy& copy, const Rect& clip);

/// Blends straight ARGB `source`, tinted, into the XRGB `target` with its top left corner at (`x`, `y`), within
/// `clip`: the same pixels as SDL's software renderer makes of a texture copied with a tint or an opacity, which it
/// blends a channel and a division at a time, some five times slower than a copy without. Untinted, its pixels are
/// those of a copy without, which SDL blends a pixel at a time.
void blendTinted(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target, int x, int y,
                 Color tint, const Rect& clip);

/// Blends `color` with `alpha` over the pixels of the XRGB `target` in the rectangle at (`x`, `y`), which must lie
/// within it: the same pixels as SDL's software renderer makes of a translucent fill, which it blends a pixel and
/// a channel at a time.
void blendFill(const PixelRows<std::uint32_t>& target, int x, int y, int width, int height, Color color,
               std::uint8_t alpha);

/// Fills the rectangle at (`x`, `y`) of the XRGB `target`, which must lie within it, with `color`'s channels and
/// nothing above them: the same pixels as SDL's software renderer makes of a fill without a blend. SDL writes them
/// past the cache, so that what is blended over them next must be read back from memory.
void fillOpaque(const PixelRows<std::uint32_t>& target, int x, int y, int width, int height, Color color);

/// How `copyOpaque` takes the source's pixels.
enum class Source {
    /// Straight ARGB, whose alpha the copy drops, as SDL does for an XRGB target.
    Argb,
    /// XRGB, every byte of which SDL copies as it is.
    Xrgb,
};

/// Copies `source` into the XRGB `target` with its top left corner at (`x`, `y`), within `clip`, without a blend:
/// the same pixels as SDL's software renderer makes of a texture copied so, pixel for pixel.
void copyOpaque(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target, int x, int y,
                const Rect& clip, Source format);

/// Copies straight ARGB `source` stretched to the `width` by `height` rectangle at (`x`, `y`) of the XRGB `target`,
/// blended or else opaque: the same pixels as SDL's software renderer makes of a texture copied so with linear
/// filtering, which it stretches with its own filter into a fresh surface and then blends a pixel at a time. Here
/// the stretch is SDL's, into `scratch`, and the blend four pixels at a time. Only a copy that lies wholly within
/// `clip` and the target is made, since SDL stretches a cut copy differently; the others are left to SDL, and
/// false returned.
bool copyStretched(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target, int x, int y,
                   int width, int height, const Rect& clip, bool blend, std::vector<std::uint32_t>& scratch);

/// Where two pictures of the same size differ, as at most `most` rectangles of their pixels, from the top: each
/// covers a run of rows in which some pixel differs, from the first differing column of those rows to the last.
/// Copying the second picture's pixels within them over the first makes it the second.
std::vector<Rect> differences(const PixelRows<const std::uint32_t>& one, const PixelRows<const std::uint32_t>& other,
                              std::size_t most = 16);

} // namespace zandrel
