#pragma once

#include "engine/backend/TextureCache.h"
#include "engine/backend/Underlays.h"
#include "engine/scene/Stage.h"

#include <variant>

struct SDL_Rect;
struct SDL_Surface;

namespace zandrel {

/// Draws the stage with an SDL renderer, which must outlive it. `pixels` is the surface that a software renderer
/// draws on, which keeps its pixels from one frame to the next, so that a frame draws again only the areas that have
/// changed; none for one that draws on a graphics card.
class Renderer final : private Canvas {
public:
    Renderer(SDL_Renderer* renderer, Painter& painter, SDL_Surface* pixels)
        : renderer_(renderer), textures_(renderer, painter), pixels_(pixels), keepsPixels_(pixels != nullptr) {}

    /// Leaves the stage dirty where one more frame would be sharper. `sharpest` draws everything and takes no such
    /// shortcut.
    void render(Stage& stage, bool sharpest = false);
    /// What the last render drew, in pixels counted from the top left corner.
    [[nodiscard]] const std::vector<Rect>& drawnAreas() const { return drawn_; }
    /// Lets go of every texture made with the SDL renderer: SDL frees what is left of them along with it, so this
    /// comes before the renderer goes.
    void forget();
    /// Draws with another renderer, on these pixels, from now on. The old one's textures must have been forgotten
    /// before it went.
    void retarget(SDL_Renderer* renderer, SDL_Surface* pixels);

    TextureCache& textures() { return textures_; }
    /// How many areas keep a picture of what lies beneath their changes.
    [[nodiscard]] std::size_t underlayCount() const { return underlays_.pictureCount(); }
    /// How many pictures of whole areas are kept for the loops that come round to them again, and their bytes.
    [[nodiscard]] std::size_t repeatCount() const { return underlays_.repeatCount(); }
    [[nodiscard]] std::size_t repeatBytes() const { return underlays_.repeatBytes(); }
    /// How many pictures of areas have been made in fresh memory, not in that of one let go.
    [[nodiscard]] std::size_t freshAreaPictureCount() const { return freshAreaPictures_; }
    /// How many of the window's pixels have been copied from pictures of areas, opaque, since the renderer was made.
    [[nodiscard]] std::size_t areaCopiedPixels() const { return areaCopiedPixels_; }
    /// How many pairs of an area's pictures have been compared to learn where they differ.
    [[nodiscard]] std::size_t comparedPictureCount() const { return comparedPictures_; }
    /// The bytes held for stretching copies.
    [[nodiscard]] std::size_t stretchBytes() const { return stretchScratch_.capacity() * sizeof(std::uint32_t); }
    /// How many still layers are kept as pictures of their own.
    [[nodiscard]] std::size_t stillCount() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(stills_, [](const auto& entry) { return entry.second.texture != nullptr; }));
    }

private:
    struct Clip {
        Rect pixels; ///< Counted from the top, and within every outer clip.
        /// Its transform leads to pixels.
        std::optional<Stencil> stencil;
    };

    /// A still layer's picture, and what it was made of.
    struct Still {
        std::weak_ptr<Node> layer;
        std::shared_ptr<SDL_Texture> texture;
        std::uint64_t version = 0;
        Transform parentToPixels;
        Rect pixels; ///< Where it lies in the window.
        Rect reach;  ///< Of the world.
        /// The picture is made when the layer is drawn again unchanged in a frame of a part of the window, so
        /// that a layer shown once costs nothing more.
        std::optional<std::pair<std::uint64_t, Transform>> drawnOnce;
        /// The version that turned out to leave something beneath it showing, and so is drawn as it is.
        std::optional<std::uint64_t> seeThrough;
    };

    /// Paints that an area's picture of what lies beneath may stand for, put off until it is known whether it does.
    struct FillPaint {
        Rect area;
        Color color;
        DrawState state;
    };
    struct Look;
    struct PicturePaint {
        const Picture* picture;
        Rect area;
        DrawState state;
        DrawOptions options;
        /// The look of the step that made it, which stays while the area is drawn; none for another's.
        Look* look = nullptr;
    };
    struct StillPaint {
        std::shared_ptr<SDL_Texture> texture;
        Rect pixels;
    };
    struct PutOff {
        using Paint = std::variant<FillPaint, PicturePaint, StillPaint>;
        Paint paint;
        std::size_t clips; ///< Of clipStacks_.
    };

    /// A drawing that a frame of the whole window will make a texture of, with its own copies of the pictures, which
    /// threads that paint it then share with nothing.
    struct Ahead {
        Picture picture;
        Drawing drawing;
        Pose pose;

        Ahead(const Picture& shown, const Drawing& wanted, const Pose& posed)
            : picture(shown), drawing{picture, wanted.size, wanted.options, {}}, pose(posed) {
            for (const auto& stencil : wanted.stencils) {
                drawing.stencils.push_back(
                    {std::make_shared<const Picture>(*stencil.picture), stencil.size, stencil.transform});
            }
        }
    };

    /// What a picture's paint comes to in the window, before its texture is copied: drawnDigest, drawNow and keepShown
    /// find the same. A step keeps it from one frame to the next while the window's transform and the picture stay as
    /// they were, with its drawing's record in the texture cache while the cache has made and let go of none, and the
    /// texture made for its pose while the drawing's textures are as they were.
    struct Look {
        bool known = false;
        /// Kept by a step, and so worth the texture cache's marks.
        bool lasting = false;
        Transform world;         ///< The transform of the world to pixels it was found with.
        std::size_t picture = 0; ///< The picture's key.
        /// Not empty, finite, and with something of its sweep showing.
        bool drawable = false;
        /// Neither turned nor skewed.
        bool upright = false;
        /// To the pixels of the drawing, which is mirrored in place of the transform.
        Transform toPixels;
        Rect reach; ///< In pixels.
        bool flipX = false;
        std::size_t key = 0; ///< Of the drawing, where nothing stencils it.
        /// Whether the pose below is found yet: a paint that only keeps its textures in use needs none.
        bool posed = false;
        Pose pose;
        /// Narrower or lower than `leastPixels`.
        bool tiny = false;
        std::optional<Color> flat;
        /// The texture cache's count of records that `drawn` was found at; 0 for none.
        std::uint64_t records = 0;
        TextureCache::Drawn* drawn = nullptr;
        /// The drawing's count of changes that `exact` was found at, if it was.
        std::optional<std::uint64_t> changes;
        const TextureCache::Texture* exact = nullptr;
        /// The texture cache's mark of the loop it has foreseen for this look, if it has.
        std::uint64_t foreseen = 0;
    };

    /// What the frame's walk of the scene met, in its order: the areas are drawn from these, each passing by the
    /// steps that do not reach it, as a walk of the scene for each would pass by the subtrees that do not.
    struct Step {
        enum class Kind : std::uint8_t { Fill, Picture, Clip, Stencil, Pop, Still };
        Kind kind;
        Rect area;
        /// Of the world: what it reaches; for a clip or a stencil, what is drawn until it is popped.
        Rect reach;
        /// For a clip, a stencil or a still layer, the state it was given.
        DrawState state;
        Color color;
        const Picture* picture = nullptr;
        DrawOptions options;
        PicturePtr stencil;
        Node* layer = nullptr;
        /// For a clip or a stencil: the step that pops it.
        std::size_t end = 0;
        /// The pixels around `reach` that an area must meet for the step to show in it, as `meets` finds them.
        Rect pixels;
        /// Whether `pixels` are those of `reach` in the window of `placedWith_`.
        bool placed = false;
        /// For a picture, once an area or the texture cache has looked at it.
        Look look;
    };

    /// Walks the scene once to find what the frame will paint anew, and paints it side by side.
    void paintAhead(Stage& stage);
    /// While the frame's walk keeps its steps: keeps one, unless it lies within a still layer's.
    void record(Step step);
    /// Makes the frame's steps within the area drawn. With `all`, as the first area of a frame does, it also keeps in
    /// use every texture shown elsewhere and makes again a still layer that has changed wherever it lies, as a walk of
    /// the whole scene would.
    void drawSteps(bool all);
    /// Whether something that reaches this rectangle of the world shows in the area drawn.
    [[nodiscard]] bool meets(const Rect& reach) const;
    /// Finds the pixels of each of the frame's steps once, for all of its areas.
    void placeSteps();
    /// For a step outside the area drawn, in a frame's first area: keeps in use the texture it shows, as drawing it
    /// there would, once a frame for each drawing.
    void keepShown(Step& step);
    /// The look of a paint: the step's own while it draws one, or else one found now in `fresh`. Where a stencil cuts
    /// the paint, the look is always found anew, for its drawing's key holds the stencil's place.
    Look& lookOf(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options,
                 Look& fresh);
    void lookAt(Look& look, const Picture& picture, const Rect& area, const DrawState& state,
                const DrawOptions& options) const;
    /// The drawing that a paint of this look asks the texture cache for.
    [[nodiscard]] Drawing drawingAs(const Look& look, const Picture& picture, const Rect& area,
                                    const DrawOptions& options) const;
    /// Finds the pose of a look of a paint of that area, if it is not found yet.
    void pose(Look& look, const Rect& area);
    /// For a step's look: finds the texture made for its pose, again if its drawing's textures have changed.
    void lookUp(Look& look);
    /// Finds the record of the look's drawing, again if the texture cache's records have changed.
    void findRecord(Look& look);
    void keepInUse(Look& look);
    /// The picture of a still layer that is as the layer would draw now, if any.
    [[nodiscard]] const Still* currentStill(const Node& layer, const DrawState& parent) const;
    void gather(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options);
    void drawStill(Node& layer, const DrawState& parent) override;
    [[nodiscard]] bool passesBy(const Rect& reach) const override;
    bool repeats(Node& node, const DrawState& parent) override;
    std::size_t walking(Node& node) override;
    /// Where a subtree's steps of the last walk begin among lastSteps_, as its note tells, if known.
    [[nodiscard]] std::optional<std::uint32_t> lastPlace(const Node::WalkNote& note) const;
    void walked(Node& node, const DrawState& parent, std::size_t mark) override;
    /// Before the walk that keeps the frame's steps: the steps of the last whole walk are kept for `repeats`.
    void startWalk();
    /// Where the scene has not changed since the last whole walk: takes its steps for this frame's, and tells whether
    /// it could.
    bool repeatsLastWalk(const Stage& stage);
    [[nodiscard]] bool makeStill(Still& still, Node& layer, const DrawState& parent);
    void paint(const Rect& area, Color color, const DrawState& state) override;
    void paint(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) override;
    void fillNow(const Rect& area, Color color, const DrawState& state);
    /// Blends a translucent fill straight into the window's pixels, when it is large and they are at hand.
    bool blendOnWindow(const SDL_Rect& target, Color color, std::uint8_t alpha);
    /// Fills straight into the window's pixels, without a blend, within SDL's clip, when they are at hand.
    bool fillOnWindow(const SDL_Rect& target, Color color);
    /// Calls `draw` with the window's pixels and the clip that SDL would draw within, when the renderer draws on
    /// them, once what it has queued is drawn: so that what SDL would draw there can be drawn by hand.
    template <typename Draw>
    bool drawOnWindow(const Draw& draw);
    void drawNow(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options);
    void drawNow(Look& look, const Picture& picture, const Rect& area, const DrawState& state,
                 const DrawOptions& options);
    void copyStill(SDL_Texture* texture, const Rect& pixels);
    /// Reads a still layer's picture straight into the window's pixels, within SDL's clip, when it is in their
    /// format and they are at hand.
    bool readOnWindow(SDL_Texture* texture, const Rect& pixels);
    [[nodiscard]] std::size_t textureBudget() const;
    /// What the pictures of whole areas may take, and those of areas no longer drawn.
    [[nodiscard]] std::size_t repeatBudget() const;
    [[nodiscard]] std::size_t undrawnRepeatBudget() const;
    /// With more where the textures leave room, as a screen's that has settled do, unless not `settled`.
    [[nodiscard]] std::size_t repeatBudget(bool settled) const;

    /// Whether the area drawn keeps the digests of its paints.
    [[nodiscard]] bool tracing() const { return beneath_ != nullptr && !makingStill_; }
    /// Whether what reaches these pixels shows in the area drawn.
    [[nodiscard]] bool reaches(const Rect& pixels) const;
    [[nodiscard]] std::size_t clipDigest() const;
    /// Notes a paint that shows in the area drawn, and tells whether it is put off. `reach` holds the window's
    /// pixels that it may change; `cuts` tells whether it makes the same pixels however a clip cuts it, and `known`
    /// whether its digest tells all that it makes.
    bool putOff(std::size_t digest, PutOff::Paint paint, const Rect& reach, bool cuts = true, bool known = true);
    /// After the paints that the area's picture may stand for: copies it in their place, or else makes them. Where
    /// the window shows the picture with the paints made over it in the last frame, those after it are put off too.
    void settleBeneath(bool same);
    /// After all of the area's paints, those after its picture of what lies beneath put off: makes them where they
    /// differ from the last frame's, or else copies the picture and makes them all.
    void settleOver();
    /// Where the window shows the area's picture of what lies beneath with the last frame's paints over it: makes
    /// the paints put off from `first` on, which follow that picture, only where they differ from those, and tells
    /// whether it did.
    bool mendOver(std::size_t first);
    /// Copies the area's picture of what lies beneath over these pixels of it, opaque.
    void copyBeneath(const std::vector<Rect>& rects);
    /// After all of the area's paints, all put off: copies the picture of the area that they leave, if one is
    /// kept, or else makes them, and keeps such a picture if they have come out so before.
    void settleArea();
    /// Whether a picture of the area drawn is worth keeping the first time its paints, all put off, come out: where
    /// a loop that comes round moves one of them and no particle is among them, the next round will show the same,
    /// as long as not too many were kept so.
    [[nodiscard]] bool keepsAhead() const;
    /// Asks for the textures of the paints put off as making them would, without copying them: a picture of the area
    /// that stands for them leaves the textures borrowed for their poses to be made as theirs would be.
    void askAsDrawn();
    /// Makes the paints put off, from this one on, and a picture of what lies beneath on the way if one is wanted.
    void makePutOff(std::size_t first);
    /// Makes one paint put off, within the clips as they stand.
    void make(const PutOff::Paint& paint);
    /// Copies a picture of the whole area drawn, opaque: where the window shows that picture already, only the
    /// pixels that paints over it have changed since.
    void copyArea(const AreaPicture* picture, std::uint64_t id);
    /// Copies the picture over these pixels of the window with SDL, opaque: within those given, or all of them.
    void copyThroughSdl(const AreaPicture& picture, const Rect& pixels, std::span<const Rect> within = {});
    /// Where the window's pixels of the area drawn may differ from this picture of it: none if it shows nothing
    /// known, or a picture whose differences from this one cannot be known.
    [[nodiscard]] std::optional<std::vector<Rect>> stale(const AreaPicture* picture, std::uint64_t id);
    /// Learns where the area drawn's picture with the id `from` differs from `picture`, whose id is `to`, by
    /// comparing the two: nothing where they cannot be compared.
    const Underlays::Change* learnChange(std::uint64_t from, const AreaPicture* picture, std::uint64_t to);
    /// Notes that these pixels of the area drawn may have been changed by a paint, over the picture it shows.
    void drawnOver(const Rect& pixels);
    /// Lets go of the stretch buffer where it is far larger than the last frames have wanted.
    void trimStretch();
    /// Now and then, hands back to the system the memory that pictures let go have left the allocator holding.
    void returnHeldMemory();
    /// A picture of the area drawn as it is now: that of what lies beneath, after this many paints, or else a new one.
    std::shared_ptr<AreaPicture> readArea(std::shared_ptr<AreaPicture> reused);
    void pictureBeneath(std::size_t count, std::size_t digest);
    /// What a fill in this state puts in the area drawn, as a digest: the pixels it covers, its colour and opacity.
    [[nodiscard]] std::size_t filledDigest(const Rect& area, Color color, const DrawState& state) const;
    /// What a picture painted in this state puts in the area drawn, as a digest: the texture it is copied from, the
    /// pixels that the copy lands on, its turn where it is not copied pixel for pixel, its tint and opacity. Paints
    /// that the same arithmetic would not reach, but that land on the same pixels in the same way, share it. A
    /// texture not made yet makes the area drawn unsettled.
    std::size_t drawnDigest(Look& look, const Picture& picture, const Rect& area, const DrawState& state,
                            const DrawOptions& options);
    [[nodiscard]] Drawing drawingOf(const Picture& picture, const Rect& area, const DrawState& state,
                                    const DrawOptions& options, Transform& toPixels) const;
    void pushClip(const Rect& area, const Transform& transform) override;
    /// Pushes the clip of pushClip without keeping it as a step.
    void clipTo(const Rect& area, const Transform& transform);
    void pushStencil(PicturePtr stencil, const Rect& area, const Transform& transform) override;
    void popClip() override;

    [[nodiscard]] std::vector<Rect> areasToDraw(const Stage::Damage& damage, const Rect& window) const;
    void applyClip();
    [[nodiscard]] bool isStencilled() const;
    void clearUnlessCovered(const Rect& opaque);
    [[nodiscard]] std::vector<Stencil> stencilsFor(const Transform& toPixels) const;
    void copy(const TextureCache::Texture& texture, const Pose& pose, Vec2 corner, const DrawState& state);
    /// Calls `copy` with a texture's pixels, the window's and the clip, when the window's pixels are at hand and the
    /// texture is a streaming one of that SDL format, so that it copies the texture straight into them.
    template <typename Copy>
    bool copyOnWindow(SDL_Texture* texture, std::uint32_t format, const Copy& copy);
    /// The same, with a picture of an area, whose pixels are taken to be in that format.
    template <typename Copy>
    bool copyOnWindow(const AreaPicture* picture, std::uint32_t format, const Copy& copy);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    SDL_Surface* pixels_;
    Transform worldToPixels_;
    /// The first is the whole window.
    std::vector<Clip> clips_;
    bool blank_ = true;
    bool keepsPixels_;
    /// The size of what the target holds, when it holds a whole frame.
    std::optional<Size> kept_;
    std::vector<Rect> drawn_;
    bool whole_ = true;
    /// Whether this frame's walk of the scene has already been made once, keeping every texture shown in use, so
    /// that what lies outside the area drawn can be passed by.
    bool walkedOnce_ = false;
    /// Of the world: what borrowed a texture in this frame.
    std::vector<Rect> borrowing_;
    std::unordered_map<const Node*, Still> stills_;
    Size window_;
    /// While a still layer's picture is made: whether what it drew so far covers the picture.
    bool makingStill_ = false;
    bool stillCovered_ = true;
    /// While the walk of `paintAhead` finds what is to be painted, nothing is drawn.
    bool gathering_ = false;
    /// While the walk that finds where the changes reach keeps the frame's steps, nothing is drawn.
    bool recording_ = false;
    /// Whether the steps hold all of this frame's scene, so that no area walks it.
    bool stepsKept_ = false;
    /// How deep the walk is within still layers, whose steps are the layers' own.
    int unrecorded_ = 0;
    std::vector<Step> steps_;
    /// What drawSteps reads of each step to pass by those that do not show in an area, side by side: an area
    /// reads these rather than every step.
    struct Placed {
        Rect pixels;
        Step::Kind kind;
        std::uint32_t end;
    };
    std::vector<Placed> placed_;
    /// The transform of the world to pixels that the steps were last placed with.
    Transform placedWith_;
    /// The step whose picture drawSteps paints, if it paints one.
    Step* painting_ = nullptr;
    /// The steps of the last walk that kept all of the scene, which a subtree that has not changed since repeats.
    std::vector<Step> lastSteps_;
    /// Counts the walks that keep steps: that of steps_, and that of lastSteps_, or 0 while there are none.
    std::uint64_t walks_ = 0;
    std::uint64_t lastWalk_ = 0;
    /// Whether steps_ hold all of the scene, as walked.
    bool stepsWhole_ = false;
    /// For each subtree that the walk goes through: the walk whose notes of its nodes it can tell the place of among
    /// lastSteps_, and how far they moved since; 0 for none.
    struct Within {
        std::uint64_t walk = 0;
        std::int64_t moved = 0;
    };
    std::vector<Within> within_;
    /// The clips and stencils that the steps kept so far are within.
    std::vector<std::size_t> openSteps_;
    std::vector<std::unique_ptr<Ahead>> ahead_;

    /// Where a plain scaled copy is stretched before it is blended.
    std::vector<std::uint32_t> stretchScratch_;
    /// The most of it that a stretched copy has wanted in each of the last frames, the latest last.
    std::vector<std::size_t> stretchWanted_;
    std::size_t freshAreaPictures_ = 0;
    std::size_t areaCopiedPixels_ = 0;
    std::size_t comparedPictures_ = 0;
    /// When the memory held free was last looked at, by the runtime's clock.
    std::optional<double> heldLooked_;

    Underlays underlays_;
    /// The area drawn, while it keeps the digests of its paints.
    Underlays::Area* beneath_ = nullptr;
    std::vector<std::size_t> digests_;
    /// Each of those paints, as the next frame compares its own with them.
    std::vector<Underlays::PaintOver> traced_;
    /// Counts the paints whose digest does not tell all that they make, so that none is taken for another.
    std::uint64_t unknownPaints_ = 0;
    /// Whether the copy that drawnDigest last found makes the same pixels however a clip cuts it, and whether it is
    /// all that the paint makes: neither of a texture not made yet nor of one borrowed for its pose, which a later
    /// frame draws sharper.
    bool drawnCuts_ = true;
    bool drawnKnown_ = true;
    /// How many textures the frame had borrowed when the area drawn began.
    std::size_t borrowedBefore_ = 0;
    bool puttingOff_ = false;
    /// Whether all of the area's paints are put off, since it has come round to the same paints before.
    bool puttingAllOff_ = false;
    /// Whether the paints after the area's picture of what lies beneath are put off as well, the window showing that
    /// picture with the last frame's paints over it.
    bool puttingAfter_ = false;
    /// Whether a paint of the area drawn depends on something that its digest leaves out, such as a texture not made
    /// yet, so that no picture of the area may stand for its paints.
    bool unsettled_ = false;
    std::size_t standInsBefore_ = 0;
    /// Counts the paints whose texture was not made yet, so that no two of their digests are the same.
    std::uint64_t texturesAwaited_ = 0;
    std::vector<PutOff> putOff_;
    /// The clips under which the paints put off were made.
    std::vector<std::vector<Clip>> clipStacks_;
    bool clipsChanged_ = true;
};

} // namespace zandrel
