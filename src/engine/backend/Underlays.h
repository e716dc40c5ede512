#pragma once

#include "engine/scene/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace zandrel {

/// What lies beneath the changes of the areas that a window draws again and again, such as those of a decorative
/// loop. Each area remembers the paints that reached it, as running digests; once its first paints have come out the
/// same three times, a picture of the area as they leave it can stand for them, and a frame that makes the same
/// paints copies it, opaque, in their place.
class Underlays {
public:
    struct Area {
        Rect pixels;
        /// After each paint that reached it when it was last drawn: a digest of that paint and all before it.
        std::vector<std::size_t> digests;
        /// How many of the first paints came out as the time before, and how many times in a row that count held.
        std::size_t sameCount = 0;
        int sameTimes = 0;
        /// The area as its first `pictureCount` paints leave it, which then had the last digest `pictureDigest`.
        std::shared_ptr<SDL_Texture> picture;
        /// Whether the picture still shows that; once it does not, its memory serves the next one.
        bool current = false;
        std::size_t pictureCount = 0;
        std::size_t pictureDigest = 0;
        std::uint64_t lastFrame = 0;

        /// Whether a picture should be made of the area as its first `count` paints, with these digests, leave it.
        [[nodiscard]] bool wantsPicture(const std::vector<std::size_t>& drawn) const;
        /// After the area has been drawn with these paints.
        void drawn(std::vector<std::size_t> digests);
    };

    /// Widens each area to one drawn lately that holds it and is not much larger, or that it nearly fills, so that
    /// an area that moves or grows by a few pixels from frame to frame, as a sway's or a breath's does, stays one.
    void settle(std::vector<Rect>& areas) const;
    /// The area of exactly these pixels, made if need be; it is drawn in this frame.
    Area& areaAt(const Rect& pixels);
    /// Forgets the areas not drawn for a while, and the pictures of the least recently drawn beyond `budget` bytes.
    void endFrame(std::size_t budget);
    void clear() { areas_.clear(); }
    [[nodiscard]] std::size_t pictureCount() const;

private:
    std::vector<Area> areas_;
    std::uint64_t frame_ = 1;
};

} // namespace zandrel
