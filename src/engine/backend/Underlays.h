#pragma once

#include "engine/backend/Blit.h"
#include "engine/scene/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zandrel {

/// The pixels of a picture of an area, as the window's, in rows of its own width, in memory of its own. A loop's
/// first rounds make some two hundred of them in the lobby: in a texture, SDL clears each as it is made and the system
/// faults its fresh pages in one by one, before the window's pixels are read over all of them. Here its pixels are
/// left as they are until they are read, and the fresh pages of a large one are given all at once.
class AreaPicture {
public:
    AreaPicture(int width, int height);
    ~AreaPicture();
    AreaPicture(const AreaPicture&) = delete;
    AreaPicture& operator=(const AreaPicture&) = delete;

    /// Nothing where the memory could not be had.
    [[nodiscard]] static std::shared_ptr<AreaPicture> make(int width, int height);
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] int pitch() const { return width_ * 4; }
    [[nodiscard]] std::uint32_t* pixels() const { return pixels_; }
    [[nodiscard]] PixelRows<const std::uint32_t> rows() const { return {pixels_, width_, height_, pitch()}; }

private:
    int width_;
    int height_;
    std::uint32_t* pixels_;
};

/// What lies beneath the changes of the areas that a window draws again and again, such as those of a decorative
/// loop. Each area remembers the paints that reached it, as running digests; once its first paints have come out the
/// same three times, a picture of the area as they leave it can stand for them, and a frame that makes the same
/// paints copies it, opaque, in their place.
///
/// A loop that steps on its beat comes round to the very same paints in every round. Once the whole of an area's
/// paints has come out as it did lately, a picture of the area as they leave it is kept, and the next time they come
/// out the same the area is one opaque copy of it. These pictures are bounded in bytes; a loop whose round needs more
/// than the budget keeps what it has rather than pushing out pictures that are still shown.
///
/// A picture let go lends its memory to the next of its size, as the texture cache's do, rather than that one taking
/// fresh pages, which the system must clear and give before the picture overwrites them all. And each area knows,
/// between two of its frames, which of its pictures the window shows and where paints over it may have changed it,
/// so that copying that picture again need only mend those pixels.
class Underlays {
public:
    /// A paint made in an area: a digest of what it puts there, and the window's pixels that it may reach.
    struct PaintOver {
        std::size_t digest = 0;
        Rect pixels;
        /// Whether it makes the same pixels however a clip cuts it, so that it can be made again in part.
        bool cuts = true;

        [[nodiscard]] bool sameAs(const PaintOver& other) const {
            return digest == other.digest && pixels == other.pixels;
        }
    };

    /// What the window shows of an area: the picture with this id, but for what paints made over it since.
    struct Shown {
        /// None where nothing is known.
        std::uint64_t picture = 0;
        /// Of the window's pixels, within the area.
        std::vector<Rect> over;
        /// The paints made over the picture, in their order, where they are known: the next frame that makes much
        /// the same ones need make again only where they differ.
        std::optional<std::vector<PaintOver>> paints;
    };

    /// The whole area as paints whose last running digest was `digest` left it.
    struct Repeat {
        std::size_t digest = 0;
        std::shared_ptr<AreaPicture> picture;
        std::uint64_t lastFrame = 0;
        /// Whether it was drawn with a texture borrowed for its pose, which a frame at rest would draw sharper.
        bool borrowed = false;
        /// Never the same for two pictures kept.
        std::uint64_t id = 0;
    };

    /// Where two pictures of an area differ, in the window's pixels.
    struct Change {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::vector<Rect> pixels;
    };

    struct Area {
        Rect pixels;
        /// After each paint that reached it when it was last drawn: a digest of that paint and all before it.
        std::vector<std::size_t> digests;
        /// How many of the first paints came out as the time before, and how many times in a row that count held.
        std::size_t sameCount = 0;
        int sameTimes = 0;
        /// The area as its first `pictureCount` paints leave it, which then had the last digest `pictureDigest`.
        std::shared_ptr<AreaPicture> picture;
        /// Whether the picture still shows that; once it does not, its memory serves the next one.
        bool current = false;
        std::size_t pictureCount = 0;
        std::size_t pictureDigest = 0;
        /// Changes whenever the picture is made again, even in the same memory.
        std::uint64_t pictureId = 0;
        std::uint64_t lastFrame = 0;
        /// What the window showed of it when it was last drawn, unless another area or a frame of the whole window
        /// has been drawn over it since; and what it shows as it is being drawn.
        Shown shown;
        Shown showing;
        /// From the start of its drawing to its end: a drawing cut short leaves nothing known of what it shows.
        bool drawing = false;
        /// Where two pictures that the window showed one after the other lately differ, the latest last. Each
        /// serves both ways: a loop that sways out and back comes to each picture from both sides.
        std::vector<Change> changes;

        /// Where the window's pixels may differ from the picture with this id if it was shown next, as far as
        /// is known.
        [[nodiscard]] const Change* changeTo(std::uint64_t to) const;
        /// Keeps what the pictures' differences turned out to be.
        const Change& learnt(Change change);
        /// Whether the window has lately gone from the picture with the id `from` to the one with `to`; notes that
        /// it does now.
        bool metBefore(std::uint64_t from, std::uint64_t to);
        /// The pairs of pictures met once lately that were not compared, the latest last.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> metOnce;

        /// The last digests of the whole area lately, the latest last.
        std::vector<std::size_t> ends;
        /// Whether the whole of its paints has come out as before, as a loop's do from round to round.
        bool repeats = false;
        std::vector<Repeat> pictures;
        /// How many were kept the first time their paints came out.
        std::size_t keptAhead = 0;

        /// Whether a picture should be made of the area as its first `count` paints, the last of which had this
        /// digest, leave it: where none serves, or where more of the first paints than the picture stands for have
        /// come to come out the same, as those of an icon whose texture came late, so that they are copied rather
        /// than painted again over it.
        [[nodiscard]] bool wantsPicture(std::size_t count, std::size_t last) const;
        /// After the area has been drawn with these paints: what it showed as it was drawn is what it shows. Gives
        /// back the digests of the time before, whose memory the next area drawn may take.
        std::vector<std::size_t> drawn(std::vector<std::size_t> digests);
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
        spares_.clear();
        repeatBytes_ = 0;
        spareBytes_ = 0;
        nextExpiry_ = 0;
    }
    [[nodiscard]] std::size_t pictureCount() const;

    /// The picture of the whole area as paints ending with this digest leave it, if one is kept; it is in use.
    [[nodiscard]] const Repeat* repeatOf(Area& area, std::size_t digest);
    /// The area's picture with this id, whether of what lies beneath or of the whole area, if it is kept.
    [[nodiscard]] const AreaPicture* pictureOf(const Area& area, std::uint64_t id) const;
    /// Whether a picture of the area for one more ending can be kept within `budget` bytes, once pictures unused
    /// for a while have made room.
    [[nodiscard]] bool admits(const Area& area, std::size_t budget);
    /// Keeps the picture, with an id of its own, which it gives.
    std::uint64_t keep(Area& area, Repeat repeat);
    /// An id for a picture made, never given before.
    std::uint64_t newId() { return ++lastId_; }
    /// A picture of this size let go lately, whose memory the next picture of the size takes; nothing if none is
    /// kept.
    [[nodiscard]] std::shared_ptr<AreaPicture> spare(int width, int height);
    [[nodiscard]] std::size_t spareCount() const { return spares_.size(); }
    [[nodiscard]] std::size_t spareBytes() const { return spareBytes_; }
    /// Lets go of the least recently shown pictures of whole areas beyond `budget` bytes.
    void trimRepeats(std::size_t budget);
    /// Lets go of the least recently shown pictures of whole areas that have not been drawn for a while, as those
    /// of a screen left, beyond `budget` bytes.
    void trimUndrawn(std::size_t budget);
    [[nodiscard]] std::size_t repeatCount() const;
    [[nodiscard]] std::size_t repeatBytes() const { return repeatBytes_; }

private:
    /// A picture let go, and the frame in which it was.
    struct Spare {
        std::shared_ptr<AreaPicture> picture;
        int width = 0;
        int height = 0;
        std::uint64_t since = 0;
    };

    /// The least recently shown picture of a whole area, if there is one; of an area not drawn for a while, where
    /// `undrawnOnly`.
    std::pair<Area*, std::vector<Repeat>::iterator> oldestRepeat(bool undrawnOnly = false);
    /// Lets go of that picture of the area, its memory kept for the next of its size.
    void dropRepeat(Area& area, std::vector<Repeat>::iterator repeat);
    /// Lets go of the least recently shown pictures, of areas not drawn for a while where `undrawnOnly`, beyond
    /// `budget` bytes.
    void trimOldest(std::size_t budget, bool undrawnOnly);
    /// Keeps the memory of a picture of these pixels that nothing else holds, for the next of its size.
    void letGo(std::shared_ptr<AreaPicture> picture, const Rect& pixels);
    /// Lets go of the area's pictures, before it is forgotten.
    void letGo(Area& area);
    /// Forgets the spares kept too long, and the oldest beyond their budget.
    void trimSpares();

    std::vector<Area> areas_;
    std::uint64_t frame_ = 1;
    std::size_t repeatBytes_ = 0;
    /// No area or picture can go before this frame: a frame's end need not look at all of them.
    std::uint64_t nextExpiry_ = 0;
    std::uint64_t lastId_ = 0;
    std::vector<Spare> spares_;
    std::size_t spareBytes_ = 0;
    /// Whether an area has been drawn in this frame: a frame that draws none draws the whole window.
    bool areasDrawn_ = false;
};

} // namespace zandrel
