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
///
/// A loop that steps on its beat comes round to the very same paints in every round. Once the whole of an area's
/// paints has come out as it did lately, a picture of the area as they leave it is kept, and the next time they come
/// out the same the area is one opaque copy of it. These pictures are bounded in bytes; a loop whose round needs more
/// than the budget keeps what it has rather than pushing out pictures that are still shown.
class Underlays {
public:
    /// The whole area as paints whose last running digest was `digest` left it.
    struct Repeat {
        std::size_t digest = 0;
        std::shared_ptr<SDL_Texture> picture;
        std::uint64_t lastFrame = 0;
        /// Whether it was drawn with a texture borrowed for its pose, which a frame at rest would draw sharper.
        bool borrowed = false;
    };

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

        /// The last digests of the whole area lately, the latest last.
        std::vector<std::size_t> ends;
        /// Whether the whole of its paints has come out as before, as a loop's do from round to round.
        bool repeats = false;
        std::vector<Repeat> pictures;

        /// Whether a picture should be made of the area as its first `count` paints, the last of which had this
        /// digest, leave it.
        [[nodiscard]] bool wantsPicture(std::size_t count, std::size_t last) const;
        /// After the area has been drawn with these paints.
        void drawn(std::vector<std::size_t> digests);
        /// Whether the whole of its paints has lately ended with this digest.
        [[nodiscard]] bool hasEnded(std::size_t digest) const;
    };

    /// Widens each area to one drawn lately that holds it and is not much larger, or that it nearly fills, so that
    /// an area that moves or grows by a few pixels from frame to frame, as a sway's or a breath's does, stays one.
    void settle(std::vector<Rect>& areas) const;
    /// The area of exactly these pixels, made if need be; it is drawn in this frame.
    Area& areaAt(const Rect& pixels);
    /// Forgets the areas not drawn for a while, and the pictures of the least recently drawn beyond `budget` bytes.
    void endFrame(std::size_t budget);
    void clear() {
        areas_.clear();
        repeatBytes_ = 0;
        nextExpiry_ = 0;
    }
    [[nodiscard]] std::size_t pictureCount() const;

    /// The picture of the whole area as paints ending with this digest leave it, if one is kept; it is in use.
    [[nodiscard]] const Repeat* repeatOf(Area& area, std::size_t digest);
    /// Whether a picture of the area for one more ending can be kept within `budget` bytes, once pictures unused
    /// for a while have made room.
    [[nodiscard]] bool admits(const Area& area, std::size_t budget);
    void keep(Area& area, Repeat repeat);
    /// Lets go of the least recently shown pictures of whole areas beyond `budget` bytes.
    void trimRepeats(std::size_t budget);
    [[nodiscard]] std::size_t repeatCount() const;
    [[nodiscard]] std::size_t repeatBytes() const { return repeatBytes_; }

private:
    /// The least recently shown picture of a whole area, if there is one.
    std::pair<Area*, std::vector<Repeat>::iterator> oldestRepeat();

    std::vector<Area> areas_;
    std::uint64_t frame_ = 1;
    std::size_t repeatBytes_ = 0;
    /// No area or picture can go before this frame: a frame's end need not look at all of them.
    std::uint64_t nextExpiry_ = 0;
};

} // namespace zandrel
