#pragma once

#include "engine/backend/Painter.h"
#include "engine/backend/PoseIndex.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace zandrel {

/// Keeps drawings as textures in the poses they are shown in. A drawing at rest gets a texture of exactly its pose,
/// which is copied pixel for pixel; one that is growing or turning borrows a near one until it comes to rest.
class TextureCache {
public:
    struct Texture;
    /// A drawing's record, for as long as it has textures: the frame that last kept all of them in use, and a count of
    /// the textures of it made and let go.
    struct Drawn {
        std::uint64_t keptIn = 0;
        std::uint64_t changes = 0;
        std::size_t key = 0;
        /// Its textures with their poses, the last made first: finding one pose reads these together, not every
        /// texture in turn.
        std::vector<std::pair<Pose, Texture*>> posed;
    };

    struct Texture {
        std::shared_ptr<SDL_Texture> handle;
        Pose pose;
        Raster raster;
        bool opaque = false;
        /// The last frame that copied it. A frame that keeps its drawing's textures in use marks the drawing's record
        /// instead, which this points at: `lastUse` is the later of the two.
        std::uint64_t lastFrame = 0;
        Drawn* drawn = nullptr;
        bool fleeting = false; ///< Not worth keeping once it is out of use.
        /// How far the scale of a pose may be from this texture's for a copy of it to serve, as it does for a loop.
        float slack = 0;
        /// Never the same for two textures made, so that what was copied from the same one shows the same pixels.
        std::uint64_t id = 0;

        /// Whether a copy of it, neither turned nor scaled, shows the drawing in that pose.
        [[nodiscard]] bool serves(const Pose& wanted) const;
        [[nodiscard]] std::uint64_t lastUse() const { return std::max(lastFrame, drawn->keptIn); }
    };

    TextureCache(SDL_Renderer* renderer, Painter& painter) : renderer_(renderer), painter_(painter) {}

    /// `restingScale` is the scale of a node that is not scaled: where most animations end.
    void beginFrame(float restingScale, bool sharpest);
    /// In that pose, or else upright. The reference lasts until the next call.
    const Texture& textureFor(const Drawing& drawing, const Pose& pose) {
        return textureFor(drawing, drawing.key(), pose);
    }
    /// The same, for the drawing of that key.
    const Texture& textureFor(const Drawing& drawing, std::size_t key, const Pose& pose);
    /// The texture that `textureFor` would give now, without making, borrowing or using one: nothing where it would
    /// make one.
    [[nodiscard]] const Texture* served(const Drawing& drawing, const Pose& pose) const {
        return served(drawing, drawing.key(), pose);
    }
    [[nodiscard]] const Texture* served(const Drawing& drawing, std::size_t key, const Pose& pose) const;
    /// The texture made for the drawing in exactly that pose, which is what `textureFor` and `served` give first: it
    /// stays so until `changes` moves on.
    [[nodiscard]] const Texture* exactly(std::size_t key, const Pose& pose) const { return exact(key, pose); }
    /// The same, for the drawing of that record.
    [[nodiscard]] const Texture* exactly(const Drawn& drawn, const Pose& pose) const { return exactIn(drawn, pose); }
    /// Uses a texture that `exactly` gave, as `textureFor` would give it.
    const Texture& use(const Texture& texture) {
        const_cast<Texture&>(texture).lastFrame = frame_;
        return texture;
    }
    /// The pose in which `textureFor` would paint the drawing anew, whatever else this frame asks for first.
    [[nodiscard]] std::optional<Pose> freshPose(const Drawing& drawing, const Pose& pose) const;
    /// Makes the textures of these drawings in these poses, painted side by side, where none is kept yet.
    void makeAll(std::span<const std::pair<Drawing, Pose>> wanted);
    /// Where the drawing is moved by a loop (its options' sway), asks for the textures that the loop will copy, in
    /// the poses that `textureFor` keeps them in, to be made ahead by makeForeseen. Each loop is foreseen once.
    /// `key` is the drawing's.
    void foresee(const Drawing& drawing, std::size_t key, const Pose& pose);
    /// The same, for a drawing and pose that are asked for again and again: `mark` notes that the loop has been
    /// foreseen, so that it is not found again while the loops foreseen are remembered.
    void foresee(const Drawing& drawing, std::size_t key, const Pose& pose, std::uint64_t& mark);
    /// Makes a few of the textures foreseen that are not kept yet, painted side by side, for drawings that this frame
    /// has shown.
    void makeForeseen();
    /// Frees what has long been unused, and then the oldest of what this frame did not use, down to `budget` bytes.
    void endFrame(std::size_t budget);
    void clear();

    /// The textures of a drawing that this frame shows but does not copy stay as used as the copied ones.
    void keep(std::size_t key);
    /// The record of the drawing of that key, none while it has no textures: it stays where it is until `records`
    /// moves on, and what `exactly` gives for the drawing stays so while the record's count of changes does.
    [[nodiscard]] Drawn* recordOf(std::size_t key);
    /// Counts the records made and let go.
    [[nodiscard]] std::uint64_t records() const { return records_; }
    /// Keeps in use the textures of the drawing of that record, as `keep` does.
    void keep(Drawn* drawn) const {
        if (drawn) {
            drawn->keptIn = frame_;
        }
    }
    /// How many textures this frame has borrowed, where drawing again would look sharper.
    [[nodiscard]] std::size_t borrowedCount() const { return borrowed_.size(); }
    /// How many times this frame a drawing has been copied from a texture of another size, as it grows or turns,
    /// which looks blurrier than its own texture will.
    [[nodiscard]] std::size_t standInCount() const { return standIns_; }
    /// Changes whenever a texture of the drawing is made or let go, and never comes back to a value it had: what was
    /// drawn with the same version was drawn from the same textures. Nothing while the drawing has none.
    [[nodiscard]] std::optional<std::uint64_t> version(std::size_t key) const;
    void retarget(SDL_Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] std::size_t count() const { return textures_.size(); }
    [[nodiscard]] std::size_t bytes() const { return bytes_; }
    [[nodiscard]] std::size_t rasterCount() const { return rasterCount_; }
    /// How many textures it has created, rather than reused.
    [[nodiscard]] std::size_t freshCount() const { return freshCount_; }

private:
    using Textures = std::unordered_multimap<std::size_t, Texture>;
    /// A texture let go, whose memory the next picture of its size takes in place of fresh pages.
    struct Spare {
        std::shared_ptr<SDL_Texture> handle;
        int width = 0;
        int height = 0;
        std::uint64_t since = 0;
    };

    /// Where a loop's poses lie: its steps of scale, as `steppedScale` makes them, and its whole degrees.
    struct LoopReach {
        float step = 0;
        float least = 0;
        float most = 0;
        long firstStep = 0;
        long lastStep = 0;
        long firstTurn = 0;
        long lastTurn = 0;
    };
    /// A texture foreseen, with its own copy of the picture, which the threads that paint it share with nothing.
    struct Foreseen {
        std::shared_ptr<const Picture> picture;
        Drawing drawing;
        std::size_t key;
        Pose pose;
    };

    Texture& choose(const Drawing& drawing, std::size_t key, const Pose& pose);
    /// Nothing where the loop cannot be foreseen, or would ask for too many poses to be worth making ahead.
    [[nodiscard]] std::optional<LoopReach> loopReach(const Drawing& drawing, const Pose& pose) const;
    /// The poses in which `choose` keeps the textures of a loop of that reach.
    [[nodiscard]] std::vector<Pose> loopPoses(const Drawing& drawing, const LoopReach& reach) const;
    Texture* exact(std::size_t key, const Pose& pose);
    [[nodiscard]] const Texture* exact(std::size_t key, const Pose& pose) const;
    [[nodiscard]] const Texture* exactIn(const Drawn& drawn, const Pose& pose) const;
    [[nodiscard]] const Drawn* recordOf(std::size_t key) const;
    /// Where a drawing too large for one texture is made smaller.
    [[nodiscard]] std::optional<Pose> reduced(const Drawing& drawing, const Pose& pose) const;
    Texture& standIn(const Drawing& drawing, std::size_t key, const Drawn& drawn, float scale);
    /// The upright texture of the drawing nearest to that scale that may stand in for it.
    [[nodiscard]] static const Texture* nearestUpright(const Drawn& drawn, float scale);
    Texture& make(const Drawing& drawing, std::size_t key, const Pose& pose);
    /// A texture to paint a new one in, locked, and whether its pixels are all zero already.
    std::pair<std::shared_ptr<SDL_Texture>, bool> lockNew(const Raster& raster, std::span<std::uint32_t>& pixels);
    Texture& keepNew(const Drawing& drawing, std::size_t key, const Pose& pose, const Raster& raster,
                     std::shared_ptr<SDL_Texture> handle, bool opaque);
    /// The scale of a loop's texture: the resting one, or else a step of half a pixel of the drawing's longest side.
    [[nodiscard]] Vec2 steppedScale(const Drawing& drawing, Vec2 scale) const;
    Textures::iterator erase(Textures::iterator texture);
    /// A spare texture of that size, or else a new one.
    std::shared_ptr<SDL_Texture> obtain(int width, int height);

    SDL_Renderer* renderer_;
    Painter& painter_;
    Textures textures_;
    /// Each texture by its drawing and its pose, so that finding one pose does not pass over all of its drawing's: a
    /// system of particles, whose particles share one drawing, keeps dozens of them. Of several textures of one
    /// drawing in one pose, the last made comes first, as in `textures_`.
    PoseIndex<Texture> posed_;
    /// The frame in which `keep` last kept each drawing's textures in use, for as long as it has any: marked once for
    /// all of them, however many they are. Its textures point at their drawing's, which stays where it is.
    std::unordered_map<std::size_t, Drawn> keptIn_;
    std::vector<Spare> spares_;
    std::size_t spareBytes_ = 0;
    std::unordered_set<std::size_t> borrowed_;
    std::unordered_set<std::size_t> borrowedBefore_;
    /// The frame in which each whole degree of a turning drawing was first wished for.
    std::unordered_map<std::size_t, std::uint64_t> turnsSeen_;
    std::unordered_map<std::size_t, std::uint64_t> versions_;
    std::uint64_t lastVersion_ = 0;
    std::uint64_t lastId_ = 0;
    /// The drawings that have fleeting textures, which go at the end of the first frame that does not use them.
    std::unordered_set<std::size_t> fleetingKeys_;
    /// No texture that outlasts its frame can have been unused long enough to go before this frame: the textures'
    /// frames of use only ever move on, so a frame's end need not look at every texture kept.
    std::uint64_t nextExpiry_ = 0;
    std::deque<Foreseen> foreseen_;
    /// The loops foreseen, by drawing and reach.
    std::unordered_set<std::size_t> loopsForeseen_;
    /// Moves on whenever the loops foreseen are forgotten; never 0.
    std::uint64_t loopsRemembered_ = 1;
    std::size_t standIns_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t records_ = 1;
    std::size_t bytes_ = 0;
    std::size_t rasterCount_ = 0;
    std::size_t freshCount_ = 0;
    float restingScale_ = 1;
    bool sharpest_ = false;
};

/// Rounds a scale, so that poses reached by different arithmetic are equal.
float roundedScale(float scale);

} // namespace zandrel
