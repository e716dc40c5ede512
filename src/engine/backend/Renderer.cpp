#include "engine/backend/Renderer.h"

#include "engine/backend/Areas.h"
#include "engine/backend/Blit.h"
#include "engine/backend/SdlObjects.h"

#include "engine/core/HeldMemory.h"
#include "engine/core/Runtime.h"

#include "engine/scene/Hash.h"
#include "engine/scene/Stage.h"

#include <SDL.h>

#include <numbers>
#include <numeric>
#include <span>

namespace zandrel {
namespace {

/// The textures kept may be as large as this many windows, and never fewer bytes than `leastBudget`. A table's
/// pictures fit in that; more keeps what a screen left behind, such as the lobby's pictures, at the cost of resident
/// memory.
constexpr float windowsKept = 3.5F;
constexpr std::size_t leastBudget = 24 << 20;

/// A drawing narrower or lower than this many pixels is not drawn.
constexpr float leastPixels = 0.5F;
/// Pixels added around a changed area, for the blur of a scaled or turned copy.
constexpr float changeMargin = 2;
/// Areas this close together are drawn as one.
constexpr float nearby = 16;
constexpr std::size_t mostAreas = 12;
/// Past this share of the window, drawing all of it is cheaper than walking the scene for each area.
constexpr float wholeShare = 0.6F;
/// The pictures of what lies beneath the areas' changes may take this share of a window's bytes: a lobby needs some 1
/// MB.
constexpr float underlayShare = 0.25F;
/// The pictures of whole areas that loops come round to may take this share of a window's bytes, but no more than
/// what the textures kept leave of their budget and `repeatsBeyond` of a window besides, so that they add little to
/// the most memory that pictures take; a table, whose textures fill their budget, keeps little. Where the textures
/// leave at least `settledRoom` of a window, as a lobby's at rest do (some 2 MB of 29), they may take
/// `settledRepeatsBeyond` of a window besides: the lobby's loops need some 13 MB for all of their rounds at 1920 x
/// 1080, of which the fan of cards, 29 pictures of its sway, takes 7.7 MB. Beyond `repeatsBeyond`, those of areas no
/// longer drawn, as of a screen left, are let go.
constexpr float repeatShare = 2.0F;
constexpr float repeatsBeyond = 0.5F;
constexpr float settledRepeatsBeyond = 1.5F;
constexpr float settledRoom = 1.0F / 16;

/// The changed areas of a frame that changes little, as decorations do, are widened to whole cells of this many
/// pixels, so that one that moves or grows a little from frame to frame is mostly the same area, which can keep a
/// picture of what lies beneath its change. Where more changes, as at a table while cards are dealt, the areas
/// move too far for that and stay as tight as they are.
constexpr float gridPixels = 16;
constexpr float gridShare = 0.15F;

Rect outward(const Rect& rect) {
    const Vec2 first(std::floor(rect.x), std::floor(rect.y));
    return {first, {std::ceil(rect.right()) - first.x, std::ceil(rect.top()) - first.y}};
}

Rect onGrid(const Rect& rect) {
    const Vec2 first(std::floor(rect.x / gridPixels) * gridPixels, std::floor(rect.y / gridPixels) * gridPixels);
    return {first,
            {std::ceil(rect.right() / gridPixels) * gridPixels - first.x,
             std::ceil(rect.top() / gridPixels) * gridPixels - first.y}};
}

float areaOf(const Rect& rect) {
    return rect.width * rect.height;
}

Rect snapped(const Rect& rect) {
    const Vec2 first(std::round(rect.x), std::round(rect.y));
    return {first, {std::round(rect.right()) - first.x, std::round(rect.top()) - first.y}};
}

SDL_Rect toSdl(const Rect& rect) {
    if (rect.isEmpty()) {
        return {};
    }
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

/// `toPixels` must not mirror. Any skew in it is lost.
Pose poseOf(const Transform& toPixels) {
    constexpr float stepsPerDegree = 50;
    const float degrees = std::atan2(toPixels.b, toPixels.a) * 180 / std::numbers::pi_v<float>;
    return {{roundedScale(std::hypot(toPixels.a, toPixels.b)), roundedScale(std::hypot(toPixels.c, toPixels.d))},
            std::round(degrees * stepsPerDegree) / stepsPerDegree};
}

bool isFinite(const Transform& t, Size size) {
    return std::isfinite(t.a + t.b + t.c + t.d + t.tx + t.ty + size.width + size.height);
}

/// The colour of a picture that is one flat box from edge to edge, which a fill draws with no texture.
std::optional<Color> flatColorOf(const Picture& picture, const DrawOptions& options) {
    if (picture.layers().size() != 1 || options.grey || options.sweep != 1) {
        return std::nullopt;
    }
    const auto& layer = picture.layers().front();
    const auto* box = std::get_if<BoxStyle>(&layer.content);
    const bool flat =
        box && box->corner <= 0 && box->edge.width <= 0 && box->shadow.color.a == 0 && box->fill.from == box->fill.to;
    if (!flat || layer.area != Rect({}, picture.size())) {
        return std::nullopt;
    }
    return box->fill.from;
}

Uint8 alphaOf(const DrawState& state) {
    return static_cast<Uint8>(std::lround(std::clamp(state.opacity, 0.0F, 1.0F) * state.color.a));
}

Hash& operator<<(Hash& hash, const Transform& t) {
    return hash(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

void Renderer::render(Stage& stage, bool sharpest) {
    const Size window = stage.windowSize();
    window_ = window;
    const float scale = stage.pixelsPerUnit();
    worldToPixels_ = {.a = scale, .d = -scale, .ty = window.height};
    // The walk that finds where the changes reach keeps the steps it meets, and the areas are drawn from them.
    const auto startSteps = [&] {
        startWalk();
        openSteps_.clear();
        unrecorded_ = 0;
        whole_ = true;
        clips_ = {{Rect({}, window)}};
        recording_ = true;
    };
    startSteps();
    auto damage = stage.takeDamage(this);
    recording_ = false;
    stepsKept_ = damage.walked && openSteps_.empty();
    stepsWhole_ = stepsKept_;
    damage.whole = damage.whole || sharpest;
    const Rect whole({}, window);
    drawn_ = areasToDraw(damage, whole);
    if (drawn_.empty()) {
        return;
    }
    const bool parts = drawn_.front() != whole;
    if (parts) {
        underlays_.settle(drawn_);
        for (auto area = drawn_.begin(); area != drawn_.end();) {
            area = std::find(drawn_.begin(), area, *area) != area ? drawn_.erase(area) : area + 1;
        }
    }
    if (parts && !stepsKept_ && !repeatsLastWalk(stage)) {
        // Nothing changed that would have been walked for, but areas are drawn again all the same.
        startSteps();
        const bool walked = stage.render(*this);
        recording_ = false;
        stepsKept_ = walked && openSteps_.empty();
        stepsWhole_ = stepsKept_;
    }
    borrowing_.clear();
    textures_.beginFrame(scale, sharpest);
    const bool fromSteps = parts && stepsKept_;
    if (fromSteps) {
        placeSteps();
    }
    walkedOnce_ = false;
    if (!parts) {
        paintAhead(stage);
    }
    for (const Rect& area : drawn_) {
        whole_ = area == whole;
        clips_ = {{area}};
        applyClip();
        blank_ = true;
        beneath_ = parts ? &underlays_.areaAt(area) : nullptr;
        digests_.clear();
        traced_.clear();
        borrowedBefore_ = textures_.borrowedCount();
        standInsBefore_ = textures_.standInCount();
        unsettled_ = false;
        puttingAllOff_ = beneath_ && beneath_->repeats;
        puttingOff_ = beneath_ && (beneath_->current || puttingAllOff_);
        puttingAfter_ = false;
        if (fromSteps) {
            stage.whileDrawing([this] { drawSteps(!walkedOnce_); });
            painting_ = nullptr;
        } else {
            stage.render(*this);
        }
        if (puttingAllOff_) {
            settleArea();
        } else if (puttingAfter_) {
            settleOver();
        } else if (puttingOff_) {
            settleBeneath(false);
        }
        if (beneath_) {
            // The paints over the picture of what lies beneath, for the next frame to compare its own with.
            if (beneath_->current && beneath_->showing.picture == beneath_->pictureId &&
                traced_.size() >= beneath_->pictureCount) {
                beneath_->showing.paints.emplace(traced_.begin() + static_cast<std::ptrdiff_t>(beneath_->pictureCount),
                                                 traced_.end());
            }
            // The last digests of the area make room for the next area's.
            digests_ = beneath_->drawn(std::move(digests_));
            digests_.clear();
            beneath_ = nullptr;
        }
        clearUnlessCovered({});
        walkedOnce_ = true;
    }
    if (parts) {
        // What the loops on show will copy, made a few at a time once the frame has kept all that shows in use, but
        // never in a screen's first frame.
        textures_.makeForeseen();
    }
    walkedOnce_ = false;
    underlays_.endFrame(static_cast<std::size_t>(window.width * window.height * 4 * underlayShare));
    std::erase_if(stills_, [](const auto& entry) {
        const auto layer = entry.second.layer.lock();
        return !layer || !layer->isRunning();
    });
    kept_ = keepsPixels_ ? std::optional(window) : std::nullopt;
    textures_.endFrame(textureBudget());
    underlays_.trimRepeats(repeatBudget());
    underlays_.trimUndrawn(undrawnRepeatBudget());
    trimStretch();
    returnHeldMemory();
    for (const Rect& area : borrowing_) {
        stage.invalidate(area);
    }
}

std::vector<Rect> Renderer::areasToDraw(const Stage::Damage& damage, const Rect& window) const {
    if (damage.whole || kept_ != window.size()) {
        return {window};
    }
    std::vector<Rect> areas;
    float changed = 0;
    for (const Rect& world : damage.areas) {
        if (const Rect pixels = outward(worldToPixels_.apply(world)).grown(changeMargin).intersection(window);
            !pixels.isEmpty()) {
            areas.push_back(pixels);
            changed += areaOf(pixels);
        }
    }
    if (changed <= areaOf(window) * gridShare) {
        for (Rect& area : areas) {
            area = onGrid(area).intersection(window);
        }
    }
    joinAreas(areas, nearby, mostAreas);
    const float drawn = std::accumulate(areas.begin(), areas.end(), 0.F,
                                        [](float sum, const Rect& area) { return sum + areaOf(area); });
    return drawn > areaOf(window) * wholeShare ? std::vector{window} : areas;
}

void Renderer::forget() {
    steps_.clear();
    lastSteps_.clear();
    lastWalk_ = 0;
    stepsWhole_ = false;
    textures_.clear();
    stills_.clear();
    underlays_.clear();
    putOff_.clear();
    kept_.reset();
}

void Renderer::retarget(SDL_Renderer* renderer, SDL_Surface* pixels) {
    forget();
    pixels_ = pixels;
    textures_.retarget(renderer);
    renderer_ = renderer;
}

void Renderer::clearUnlessCovered(const Rect& opaque) {
    const Rect area = clips_.front().pixels;
    if (!std::exchange(blank_, false) || opaque.intersection(clips_.back().pixels) == area) {
        return;
    }
    stillCovered_ = stillCovered_ && !makingStill_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, makingStill_ ? 0 : 255);
    if (whole_) {
        SDL_RenderClear(renderer_);
        return;
    }
    const SDL_Rect target = toSdl(area);
    SDL_RenderSetClipRect(renderer_, &target);
    if (makingStill_ || !fillOnWindow(target, colors::black)) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &target);
    }
    applyClip();
}

void Renderer::paintAhead(Stage& stage) {
    // A frame of the whole window, as a screen's or a pop-up's first is, may have dozens of pictures to paint: they
    // are independent of each other, and so are painted side by side before the frame is drawn.
    whole_ = true;
    clips_ = {{Rect({}, window_)}};
    gathering_ = true;
    try {
        stage.render(*this);
    } catch (...) {
        gathering_ = false;
        throw;
    }
    gathering_ = false;
    if (ahead_.size() > 1) {
        std::vector<std::pair<Drawing, Pose>> wanted;
        wanted.reserve(ahead_.size());
        for (const auto& each : ahead_) {
            wanted.emplace_back(each->drawing, each->pose);
        }
        textures_.makeAll(wanted);
    }
    ahead_.clear();
}

void Renderer::gather(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) {
    // As drawNow goes, up to its texture.
    Transform toPixels = worldToPixels_ * state.transform * Transform::of(area.origin());
    if (area.isEmpty() || !isFinite(toPixels, area.size()) || options.sweep == 0 ||
        !toPixels.apply(Rect({}, area.size()).grown(picture.bleed())).intersects(clips_.back().pixels) ||
        (flatColorOf(picture, options) && toPixels.b == 0 && toPixels.c == 0 && !isStencilled())) {
        return;
    }
    const Drawing drawing = drawingOf(picture, area, state, options, toPixels);
    const Pose pose = poseOf(toPixels);
    if (pose.scale.x * area.width < leastPixels || pose.scale.y * area.height < leastPixels) {
        return;
    }
    if (const auto fresh = textures_.freshPose(drawing, pose)) {
        ahead_.push_back(std::make_unique<Ahead>(picture, drawing, *fresh));
    }
}

bool Renderer::passesBy(const Rect& reach) const {
    // While a still layer's picture is made, all of it is drawn.
    return walkedOnce_ && !makingStill_ && !recording_ && !meets(reach);
}

bool Renderer::meets(const Rect& reach) const {
    return overlaps(outward(worldToPixels_.apply(reach)).grown(changeMargin), clips_.front().pixels);
}

void Renderer::startWalk() {
    // A walk that did not keep all of the scene leaves the last that did for the next to repeat from.
    if (stepsWhole_) {
        lastSteps_.swap(steps_);
        lastWalk_ = walks_;
        stepsWhole_ = false;
    }
    steps_.clear();
    within_.clear();
    ++walks_;
}

bool Renderer::repeatsLastWalk(const Stage& stage) {
    // The last walk's steps as they stand, and the notes of its nodes stay as they are.
    Node* scene = stage.runningScene();
    if (lastWalk_ == 0 || !scene || !steps_.empty()) {
        return false;
    }
    const Node::WalkNote& note = scene->walkNote();
    if (note.walk != lastWalk_ || note.version != scene->treeVersion() || note.parent != DrawState() ||
        note.first != 0 || note.last != lastSteps_.size()) {
        return false;
    }
    steps_ = lastSteps_;
    stepsKept_ = true;
    return true;
}

std::optional<std::uint32_t> Renderer::lastPlace(const Node::WalkNote& note) const {
    if (note.walk == 0) {
        return std::nullopt;
    }
    if (note.walk == lastWalk_) {
        return note.first;
    }
    // Noted in a walk that an ancestor's repeats have carried on since.
    if (!within_.empty() && note.walk == within_.back().walk) {
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(note.first) + within_.back().moved);
    }
    return std::nullopt;
}

bool Renderer::repeats(Node& node, const DrawState& parent) {
    if (!recording_ || unrecorded_ > 0 || lastWalk_ == 0) {
        return false;
    }
    Node::WalkNote& note = node.walkNote();
    const auto place = lastPlace(note);
    if (!place || note.version != node.treeVersion() || note.parent != parent) {
        return false;
    }
    // The subtree's steps as the last walk kept them, with what they reach added to the clip they lie in, as
    // keeping them one by one would: those of the subtree's own clips are within them.
    const auto first = static_cast<std::uint32_t>(steps_.size());
    const std::uint32_t count = note.last - note.first;
    const auto from = lastSteps_.begin() + *place;
    steps_.insert(steps_.end(), from, from + count);
    int depth = 0;
    for (std::size_t index = first; index < steps_.size(); ++index) {
        Step& step = steps_[index];
        if (step.kind == Step::Kind::Pop) {
            --depth;
        } else {
            if (depth == 0 && !openSteps_.empty()) {
                Step& open = steps_[openSteps_.back()];
                open.reach = open.reach.united(step.reach);
                open.placed = false;
            }
            if (step.kind == Step::Kind::Clip || step.kind == Step::Kind::Stencil) {
                step.end = step.end - *place + first;
                ++depth;
            }
        }
    }
    note.walk = walks_;
    note.first = first;
    note.last = first + count;
    return true;
}

std::size_t Renderer::walking(Node& node) {
    if (recording_) {
        // Where the notes of the nodes below, taken when this one was last gone through, lie among lastSteps_.
        const Node::WalkNote& note = node.walkNote();
        const auto place = unrecorded_ == 0 && note.baseWalk != 0 ? lastPlace(note) : std::nullopt;
        within_.push_back(place ? Within{note.baseWalk, static_cast<std::int64_t>(*place) - note.baseFirst} : Within{});
    }
    return steps_.size();
}

void Renderer::walked(Node& node, const DrawState& parent, std::size_t mark) {
    if (!recording_) {
        return;
    }
    if (!within_.empty()) {
        within_.pop_back();
    }
    // Within a still layer's walk no steps are kept.
    Node::WalkNote& note = node.walkNote();
    if (unrecorded_ > 0) {
        note = {};
        return;
    }
    const auto first = static_cast<std::uint32_t>(mark);
    note = {.walk = walks_,
            .version = node.treeVersion(),
            .parent = parent,
            .first = first,
            .last = static_cast<std::uint32_t>(steps_.size()),
            .baseWalk = walks_,
            .baseFirst = first};
}

void Renderer::placeSteps() {
    // A step carried over from the last walk with the same reach lies where it lay, in the same window.
    const bool moved = std::exchange(placedWith_, worldToPixels_) != worldToPixels_;
    placed_.clear();
    placed_.reserve(steps_.size());
    for (Step& step : steps_) {
        if (moved || !step.placed) {
            step.pixels = outward(worldToPixels_.apply(step.reach)).grown(changeMargin);
            step.placed = true;
        }
        placed_.push_back({step.pixels, step.kind, static_cast<std::uint32_t>(step.end)});
    }
}

void Renderer::record(Step step) {
    if (unrecorded_ > 0) {
        return;
    }
    if (!openSteps_.empty()) {
        Step& open = steps_[openSteps_.back()];
        open.reach = open.reach.united(step.reach);
        open.placed = false;
    }
    const bool opens = step.kind == Step::Kind::Clip || step.kind == Step::Kind::Stencil;
    steps_.push_back(std::move(step));
    if (opens) {
        openSteps_.push_back(steps_.size() - 1);
    }
}

void Renderer::drawSteps(bool all) {
    // An area after the first reads only the pixels of the steps it passes by, side by side, not the steps.
    const Rect drawn = clips_.front().pixels;
    for (std::size_t index = 0; index < placed_.size(); ++index) {
        const Placed& placed = placed_[index];
        const bool shows = overlaps(placed.pixels, drawn);
        if (!all && !shows && placed.kind != Step::Kind::Pop) {
            if (placed.kind == Step::Kind::Clip || placed.kind == Step::Kind::Stencil) {
                // Nothing under it shows here: on past its pop.
                index = placed.end;
            }
            continue;
        }
        Step& step = steps_[index];
        switch (placed.kind) {
        case Step::Kind::Fill:
            if (shows) {
                paint(step.area, step.color, step.state);
            } else {
                keepShown(step);
            }
            break;
        case Step::Kind::Picture:
            if (shows) {
                painting_ = &step;
                paint(*step.picture, step.area, step.state, step.options);
                painting_ = nullptr;
            } else {
                keepShown(step);
            }
            break;
        case Step::Kind::Clip: pushClip(step.area, step.state.transform); break;
        case Step::Kind::Stencil: pushStencil(step.stencil, step.area, step.state.transform); break;
        case Step::Kind::Pop: popClip(); break;
        case Step::Kind::Still: drawStill(*step.layer, step.state); break;
        }
    }
}

void Renderer::keepShown(Step& step) {
    // As drawNow goes for what lies outside the area drawn, up to the texture it keeps in use; a fill upright and
    // uncut is drawn with none.
    if (step.kind == Step::Kind::Picture && !isStencilled()) {
        painting_ = &step;
        Look fresh;
        Look& look = lookOf(*step.picture, step.area, step.state, step.options, fresh);
        painting_ = nullptr;
        if (look.drawable) {
            keepInUse(look);
        }
        return;
    }
    PicturePtr fill;
    const Picture* picture = step.picture;
    DrawOptions options = step.options;
    if (step.kind == Step::Kind::Fill) {
        if (const Transform toPixels = worldToPixels_ * step.state.transform;
            toPixels.b == 0 && toPixels.c == 0 && !isStencilled()) {
            return;
        }
        fill = makePicture(step.area.size(), BoxStyle{.fill = step.color});
        picture = fill.get();
        options = {};
    }
    Transform toPixels = worldToPixels_ * step.state.transform * Transform::of(step.area.origin());
    if (step.area.isEmpty() || !isFinite(toPixels, step.area.size()) || options.sweep == 0) {
        return;
    }
    // The particles of a system share one drawing, whose textures the cache keeps in use once a frame.
    textures_.keep(drawingOf(*picture, step.area, step.state, options, toPixels).key());
}

const Renderer::Still* Renderer::currentStill(const Node& layer, const DrawState& parent) const {
    const auto found = stills_.find(&layer);
    if (found == stills_.end()) {
        return nullptr;
    }
    const Still& still = found->second;
    const bool current = still.layer.lock().get() == &layer && still.texture && still.version == layer.stillVersion() &&
                         still.parentToPixels == worldToPixels_ * parent.transform;
    return current ? &still : nullptr;
}

void Renderer::drawStill(Node& layer, const DrawState& parent) {
    // A picture of a layer stands for it only where it is copied as drawn: untinted, whole and uncut.
    if (makingStill_ || parent.opacity != 1 || parent.color != Color() || isStencilled()) {
        layer.visit(*this, parent);
        return;
    }
    if (gathering_) {
        if (!currentStill(layer, parent)) {
            layer.visit(*this, parent);
        }
        return;
    }
    if (recording_) {
        // The layer is one step, drawn as a still layer is; its own steps are met again if it is drawn in full.
        Step step{.kind = Step::Kind::Still, .state = parent, .layer = &layer};
        if (const Still* still = currentStill(layer, parent)) {
            reachAlso(still->reach);
            step.reach = still->reach;
        } else {
            ++unrecorded_;
            const Rect outer = restartReach();
            layer.visit(*this, parent);
            step.reach = resumeReach(outer);
            --unrecorded_;
        }
        record(std::move(step));
        return;
    }
    Still& still = stills_[&layer];
    if (still.layer.lock().get() != &layer) {
        still = {.layer = layer.weak_from_this()};
    }
    const Transform parentToPixels = worldToPixels_ * parent.transform;
    const bool current =
        still.texture && still.version == layer.stillVersion() && still.parentToPixels == parentToPixels;
    if (!current) {
        const auto drawn = std::pair(layer.stillVersion(), parentToPixels);
        const bool again = std::exchange(still.drawnOnce, drawn) == drawn;
        // A frame of the whole window, such as a screen's or a pop-up's first, has enough to do.
        if (!again || whole_ || still.seeThrough == layer.stillVersion() || !makeStill(still, layer, parent)) {
            layer.visit(*this, parent);
            return;
        }
    }
    reachAlso(still.reach);
    if (!still.pixels.intersects(clips_.back().pixels)) {
        return;
    }
    if (tracing() &&
        putOff((Hash()(2, &layer, still.version, still.texture.get(), still.pixels) << parentToPixels)(clipDigest())
                   .value(),
               StillPaint{still.texture, still.pixels}, still.pixels)) {
        return;
    }
    copyStill(still.texture.get(), still.pixels);
}

void Renderer::copyStill(SDL_Texture* texture, const Rect& pixels) {
    clearUnlessCovered(pixels);
    drawnOver(pixels);
    if (readOnWindow(texture, pixels)) {
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect target = toSdl(pixels);
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

bool Renderer::readOnWindow(SDL_Texture* texture, const Rect& pixels) {
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_RGB888 ||
        access != SDL_TEXTUREACCESS_TARGET) {
        return false;
    }
    // A texture drawn on cannot be locked, but its pixels can be read, and those of its own format are read row by
    // row straight into the window's.
    bool read = false;
    const bool drawn = drawOnWindow([&](const PixelRows<std::uint32_t>& window, const SDL_Rect& clip) {
        const SDL_Rect placed = toSdl(pixels);
        SDL_Rect shown;
        if (SDL_IntersectRect(&placed, &clip, &shown) == SDL_FALSE) {
            read = true;
            return;
        }
        const SDL_Rect within{shown.x - placed.x, shown.y - placed.y, shown.w, shown.h};
        if (SDL_SetRenderTarget(renderer_, texture) == 0) {
            read = SDL_RenderReadPixels(renderer_, &within, SDL_PIXELFORMAT_RGB888, window.row(shown.y) + shown.x,
                                        window.pitch) == 0;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    });
    applyClip();
    return drawn && read;
}

bool Renderer::reaches(const Rect& pixels) const {
    return overlaps(outward(pixels).grown(changeMargin), clips_.back().pixels);
}

std::size_t Renderer::clipDigest() const {
    Hash hash;
    hash(clips_.back().pixels);
    for (const Clip& clip : clips_) {
        if (clip.stencil) {
            hash(clip.stencil->picture->key(), clip.stencil->size) << clip.stencil->transform;
        }
    }
    return hash.value();
}

bool Renderer::putOff(std::size_t digest, PutOff::Paint paint, const Rect& reach, bool cuts, bool known) {
    const std::size_t running = Hash()(digests_.empty() ? 0 : digests_.back(), digest).value();
    // One whose digest does not tell all that it makes is never taken for the last frame's.
    traced_.push_back({.digest = known ? digest : Hash()(6, ++unknownPaints_).value(),
                       .pixels = outward(reach).grown(changeMargin).intersection(clips_.back().pixels),
                       .cuts = cuts});
    if (puttingOff_) {
        if (clipsChanged_ || clipStacks_.empty()) {
            clipStacks_.push_back(clips_);
            clipsChanged_ = false;
        }
        putOff_.push_back({std::move(paint), clipStacks_.size() - 1});
        digests_.push_back(running);
        if (!puttingAllOff_ && digests_.size() == beneath_->pictureCount) {
            settleBeneath(running == beneath_->pictureDigest);
        }
        return true;
    }
    // A picture of a borrowed texture would keep its blur.
    if (!digests_.empty() && beneath_->wantsPicture(digests_.size(), digests_.back()) &&
        textures_.borrowedCount() == borrowedBefore_) {
        pictureBeneath(digests_.size(), digests_.back());
    }
    digests_.push_back(running);
    return false;
}

void Renderer::settleBeneath(bool same) {
    puttingOff_ = false;
    const Underlays::Shown& shown = beneath_->shown;
    if (same && shown.picture == beneath_->pictureId && shown.paints) {
        // The paints after the picture are compared with those of the last frame once they are all known.
        puttingOff_ = true;
        puttingAfter_ = true;
        return;
    }
    if (same) {
        // The picture is the whole area as those paints left it.
        copyArea(beneath_->picture.get(), beneath_->pictureId);
    } else {
        beneath_->current = false;
        makePutOff(0);
    }
    putOff_.clear();
    clipStacks_.clear();
    clipsChanged_ = true;
}

void Renderer::settleOver() {
    puttingOff_ = false;
    puttingAfter_ = false;
    const std::size_t first = beneath_->pictureCount;
    if (!mendOver(first)) {
        copyArea(beneath_->picture.get(), beneath_->pictureId);
        makePutOff(first);
    }
    putOff_.clear();
    clipStacks_.clear();
    clipsChanged_ = true;
}

namespace {

/// Where two lists of the paints made over the same picture make different pixels: within the pixels of the paints
/// of either that are not matched in the other, the matched ones being the most that both have in the same order
/// (those alike at either end, and between them the most that a comparison of each with each finds, or, past that
/// many, those of the same place). As disjoint rectangles, since what is made again within them must be made once.
std::vector<Rect> differingPixels(std::span<const Underlays::PaintOver> before,
                                  std::span<const Underlays::PaintOver> now) {
    const std::size_t fewer = std::min(before.size(), now.size());
    std::size_t head = 0;
    while (head < fewer && before[head].sameAs(now[head])) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < fewer - head && before[before.size() - 1 - tail].sameAs(now[now.size() - 1 - tail])) {
        ++tail;
    }
    const auto was = before.subspan(head, before.size() - head - tail);
    const auto is = now.subspan(head, now.size() - head - tail);
    std::vector<bool> wasMatched(was.size());
    std::vector<bool> isMatched(is.size());
    constexpr std::size_t mostCompared = 64 * 64;
    if (was.size() * is.size() <= mostCompared) {
        // The longest that both have in order, from the lengths of those of what follows each pair.
        const std::size_t columns = is.size() + 1;
        std::vector<std::uint16_t> longest((was.size() + 1) * columns);
        for (std::size_t i = was.size(); i-- > 0;) {
            for (std::size_t j = is.size(); j-- > 0;) {
                longest[i * columns + j] = was[i].sameAs(is[j])
                                               ? static_cast<std::uint16_t>(longest[(i + 1) * columns + j + 1] + 1)
                                               : std::max(longest[(i + 1) * columns + j], longest[i * columns + j + 1]);
            }
        }
        for (std::size_t i = 0, j = 0; i < was.size() && j < is.size();) {
            if (was[i].sameAs(is[j])) {
                wasMatched[i++] = true;
                isMatched[j++] = true;
            } else if (longest[(i + 1) * columns + j] >= longest[i * columns + j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
    } else if (was.size() == is.size()) {
        for (std::size_t index = 0; index < was.size(); ++index) {
            wasMatched[index] = isMatched[index] = was[index].sameAs(is[index]);
        }
    }
    std::vector<Rect> rects;
    const auto add = [&](Rect rect) {
        if (rect.isEmpty()) {
            return;
        }
        // Joined with any it overlaps, or that leaves no more pixels joined than apart, until it meets none.
        for (auto other = rects.begin(); other != rects.end();) {
            const Rect both = other->united(rect);
            if (overlaps(*other, rect) || areaOf(both) <= areaOf(*other) + areaOf(rect)) {
                rect = both;
                rects.erase(other);
                other = rects.begin();
            } else {
                ++other;
            }
        }
        rects.push_back(rect);
    };
    for (std::size_t index = 0; index < was.size(); ++index) {
        if (!wasMatched[index]) {
            add(was[index].pixels);
        }
    }
    for (std::size_t index = 0; index < is.size(); ++index) {
        if (!isMatched[index]) {
            add(is[index].pixels);
        }
    }
    return rects;
}

} // namespace

bool Renderer::mendOver(std::size_t first) {
    const Underlays::Shown& shown = beneath_->shown;
    if (!shown.paints || traced_.size() < first || putOff_.size() != traced_.size()) {
        return false;
    }
    // A paint after which a new picture of what lies beneath would be made is left to makePutOff.
    for (std::size_t index = first + 1; index < putOff_.size(); ++index) {
        if (beneath_->wantsPicture(index, digests_[index - 1]) && textures_.borrowedCount() == borrowedBefore_) {
            return false;
        }
    }
    const std::span now(traced_.begin() + static_cast<std::ptrdiff_t>(first), traced_.end());
    const std::vector<Rect> rects = differingPixels(*shown.paints, now);
    // Where much of what was made over the picture changes, copying it where it was made and making everything again
    // costs no more, and a paint that a cut would change is made whole.
    const auto pixelsOf = [](const std::vector<Rect>& list) {
        return std::accumulate(list.begin(), list.end(), 0.0F,
                               [](float sum, const Rect& rect) { return sum + areaOf(rect); });
    };
    constexpr std::size_t mostRects = 64;
    if (rects.size() > mostRects || pixelsOf(rects) >= pixelsOf(shown.over)) {
        return false;
    }
    for (const Underlays::PaintOver& paint : now) {
        if (!paint.cuts && std::ranges::any_of(rects, [&](const Rect& rect) { return overlaps(rect, paint.pixels); })) {
            return false;
        }
    }
    // The window keeps the rest of the last frame's, which this frame's would make again.
    copyBeneath(rects);
    const std::uint64_t picture = beneath_->pictureId;
    beneath_->showing = {.picture = picture};
    auto clips = std::move(clips_);
    for (const Rect& rect : rects) {
        for (std::size_t index = first; index < putOff_.size(); ++index) {
            if (!overlaps(traced_[index].pixels, rect)) {
                continue;
            }
            const PutOff& put = putOff_[index];
            clips_ = clipStacks_[put.clips];
            for (Clip& clip : clips_) {
                clip.pixels = clip.pixels.intersection(rect);
            }
            applyClip();
            make(put.paint);
        }
    }
    clips_ = std::move(clips);
    applyClip();
    // The window differs from the picture, as far as is known, wherever these paints may reach.
    beneath_->showing.over.clear();
    for (const Underlays::PaintOver& paint : now) {
        drawnOver(paint.pixels);
    }
    return true;
}

void Renderer::copyBeneath(const std::vector<Rect>& rects) {
    blank_ = false;
    const AreaPicture* picture = beneath_->picture.get();
    const Rect& pixels = clips_.front().pixels;
    const auto x = static_cast<int>(pixels.x);
    const auto y = static_cast<int>(pixels.y);
    const bool copied =
        copyOnWindow(picture, SDL_PIXELFORMAT_RGB888, [&](const auto& from, const auto& to, const Rect&) {
            for (const Rect& rect : rects) {
                areaCopiedPixels_ += static_cast<std::size_t>(areaOf(rect));
                copyOpaque(from, to, x, y, rect, Source::Xrgb);
            }
        });
    if (copied) {
        return;
    }
    for (const Rect& rect : rects) {
        areaCopiedPixels_ += static_cast<std::size_t>(areaOf(rect));
    }
    copyThroughSdl(*picture, pixels, rects);
}

void Renderer::settleArea() {
    puttingOff_ = false;
    const std::size_t last = digests_.empty() ? 0 : digests_.back();
    const bool settled = !unsettled_ && !digests_.empty();
    // What borrowed a texture is drawn again in the next frame, in this very area: a change is widened by a margin.
    const Rect within = clips_.front().pixels.grown(-(changeMargin + 0.25F));
    const Rect world = worldToPixels_.inverse().apply(within.isEmpty() ? clips_.front().pixels : within);
    // Paints that have not changed since the last frame are drawn again for a sharper texture, not copied.
    const bool again = !beneath_->ends.empty() && beneath_->ends.back() == last;
    const Underlays::Repeat* kept = settled ? underlays_.repeatOf(*beneath_, last) : nullptr;
    if (kept && !(kept->borrowed && again)) {
        copyArea(kept->picture.get(), kept->id);
        if (kept->borrowed) {
            borrowing_.push_back(world);
            askAsDrawn();
        }
    } else {
        const std::size_t count = beneath_->pictureCount;
        const bool beneathServes = beneath_->current && count > 0 && digests_.size() >= count &&
                                   digests_[count - 1] == beneath_->pictureDigest;
        if (beneathServes) {
            copyArea(beneath_->picture.get(), beneath_->pictureId);
        } else {
            beneath_->current = false;
        }
        makePutOff(beneathServes ? count : 0);
        // Paints that come out as they did lately are a loop's: the next time round, a copy of the area stands for
        // them. So do those of a clip that comes round, from its first time round. A picture made with a stand-in's
        // blur is not kept.
        const bool ended = beneath_->hasEnded(last);
        const bool ahead = !kept && settled && !ended && keepsAhead();
        if (!kept && settled && (ended || ahead) && textures_.standInCount() == standInsBefore_ &&
            underlays_.admits(*beneath_, repeatBudget())) {
            if (auto picture = readArea(nullptr)) {
                beneath_->keptAhead += ahead ? 1 : 0;
                const AreaPicture* read = picture.get();
                const std::uint64_t id = underlays_.keep(
                    *beneath_, {last, std::move(picture), 0, textures_.borrowedCount() > borrowedBefore_});
                // The window shows the area as the picture does.
                beneath_->showing = {.picture = id};
                // The next round comes to this picture from the one kept before it, as this one did: where the two
                // differ is learnt now, with the picture just read still in the cache, rather than from two pictures
                // gone cold when the round comes back to it.
                const std::uint64_t from = beneath_->shown.picture;
                if (from != 0 && from != beneath_->pictureId) {
                    learnChange(from, read, id);
                }
            }
        }
    }
    putOff_.clear();
    clipStacks_.clear();
    clipsChanged_ = true;
}

bool Renderer::keepsAhead() const {
    // As many as the changes an area keeps: the lobby's fan of cards sways through 29 pictures.
    constexpr std::size_t mostAhead = 64;
    if (beneath_->keptAhead >= mostAhead) {
        return false;
    }
    // A particle's flight never comes round; a clip played again and again does, and sways what it moves, as does
    // an action that never ends on its beats. Where loops of different lengths meet in one area, new pictures come
    // until all of them come round together, each of them kept the first time.
    bool swaying = false;
    for (const PutOff& put : putOff_) {
        if (const auto* draw = std::get_if<PicturePaint>(&put.paint)) {
            if (draw->options.sway.restless) {
                return false;
            }
            swaying = swaying || draw->options.sway.any() || draw->state.comesRound;
        }
    }
    return swaying;
}

void Renderer::askAsDrawn() {
    // As drawNow goes, up to its texture. The frame that draws the area again may find it in another area, whose
    // paints have come out so before as well.
    auto clips = std::move(clips_);
    for (const PutOff& put : putOff_) {
        const auto* draw = std::get_if<PicturePaint>(&put.paint);
        if (!draw) {
            continue;
        }
        clips_ = clipStacks_[put.clips];
        Transform toPixels = worldToPixels_ * draw->state.transform * Transform::of(draw->area.origin());
        const Rect reach = toPixels.apply(Rect({}, draw->area.size()).grown(draw->picture->bleed()));
        const Transform unmirrored = toPixels;
        const Drawing drawing = drawingOf(*draw->picture, draw->area, draw->state, draw->options, toPixels);
        const Pose pose = poseOf(toPixels);
        if (reach.intersects(clips_.back().pixels) &&
            !(flatColorOf(*draw->picture, draw->options) && unmirrored.b == 0 && unmirrored.c == 0 &&
              !isStencilled()) &&
            pose.scale.x * draw->area.width >= leastPixels && pose.scale.y * draw->area.height >= leastPixels) {
            textures_.textureFor(drawing, pose);
        }
    }
    clips_ = std::move(clips);
}

std::size_t Renderer::textureBudget() const {
    return std::max(leastBudget, static_cast<std::size_t>(window_.width * window_.height * 4 * windowsKept));
}

std::size_t Renderer::repeatBudget(bool settled) const {
    const auto windowBytes = static_cast<std::size_t>(window_.width * window_.height * 4);
    const std::size_t textures = textures_.bytes();
    const std::size_t room = textureBudget() > textures ? textureBudget() - textures : 0;
    const float beyond = settled && static_cast<float>(room) >= static_cast<float>(windowBytes) * settledRoom
                             ? settledRepeatsBeyond
                             : repeatsBeyond;
    return std::min(room + static_cast<std::size_t>(static_cast<float>(windowBytes) * beyond),
                    static_cast<std::size_t>(static_cast<float>(windowBytes) * repeatShare));
}

std::size_t Renderer::repeatBudget() const {
    return repeatBudget(true);
}

std::size_t Renderer::undrawnRepeatBudget() const {
    return repeatBudget(false);
}

void Renderer::makePutOff(std::size_t first) {
    auto clips = std::move(clips_);
    for (std::size_t index = first; index < putOff_.size(); ++index) {
        const PutOff& put = putOff_[index];
        clips_ = clipStacks_[put.clips];
        applyClip();
        // A picture of a borrowed texture would keep its blur.
        if (index > 0 && beneath_ && beneath_->wantsPicture(index, digests_[index - 1]) &&
            textures_.borrowedCount() == borrowedBefore_) {
            pictureBeneath(index, digests_[index - 1]);
        }
        make(put.paint);
    }
    clips_ = std::move(clips);
    applyClip();
}

void Renderer::make(const PutOff::Paint& paint) {
    std::visit(Overloaded{
                   [this](const FillPaint& fill) { fillNow(fill.area, fill.color, fill.state); },
                   [this](const PicturePaint& draw) {
                       if (draw.look) {
                           drawNow(*draw.look, *draw.picture, draw.area, draw.state, draw.options);
                       } else {
                           drawNow(*draw.picture, draw.area, draw.state, draw.options);
                       }
                   },
                   [this](const StillPaint& still) { copyStill(still.texture.get(), still.pixels); },
               },
               paint);
}

void Renderer::copyArea(const AreaPicture* picture, std::uint64_t id) {
    blank_ = false;
    const Rect& pixels = clips_.front().pixels;
    // A loop's area shows, from one frame to the next, mostly the same picture beneath what changes: what the window
    // shows of it is that picture already, but for what was painted over it in the frame before.
    const Underlays::Shown* shown = beneath_ && id != 0 && beneath_->shown.picture == id ? &beneath_->shown : nullptr;
    // A loop's round goes from one picture of the area to the next, which differ where it moves.
    const auto changed = !shown && beneath_ && id != 0 ? stale(picture, id) : std::nullopt;
    // SDL copies such a picture past the cache, and what is drawn over it next must be read back from memory.
    const bool copied =
        copyOnWindow(picture, SDL_PIXELFORMAT_RGB888, [&](const auto& from, const auto& to, const Rect&) {
            const auto x = static_cast<int>(pixels.x);
            const auto y = static_cast<int>(pixels.y);
            const auto copyRect = [&](const Rect& rect) {
                areaCopiedPixels_ += static_cast<std::size_t>(std::max(0.0F, rect.width) * std::max(0.0F, rect.height));
                copyOpaque(from, to, x, y, rect, Source::Xrgb);
            };
            if (changed) {
                for (const Rect& rect : *changed) {
                    copyRect(rect.intersection(pixels));
                }
                return;
            }
            if (!shown) {
                copyRect(pixels);
                return;
            }
            for (const Rect& over : shown->over) {
                copyRect(over.intersection(pixels));
            }
        });
    if (!copied) {
        areaCopiedPixels_ += static_cast<std::size_t>(pixels.width * pixels.height);
        copyThroughSdl(*picture, pixels);
    }
    if (beneath_) {
        beneath_->showing = {.picture = id};
    }
}

std::optional<std::vector<Rect>> Renderer::stale(const AreaPicture* picture, std::uint64_t id) {
    const Underlays::Shown& shown = beneath_->shown;
    if (shown.picture == 0) {
        return std::nullopt;
    }
    const Underlays::Change* change = beneath_->changeTo(id);
    if (!change) {
        // A loop still learning its round copies what lies beneath after each of its pictures in turn, once each:
        // comparing two whole pictures costs more than the one copy it would save, unless the pair comes again.
        if (id == beneath_->pictureId && !beneath_->metBefore(shown.picture, id)) {
            return std::nullopt;
        }
        // Learnt once, from the two pictures, for each that the loop comes to this one from.
        change = learnChange(shown.picture, picture, id);
        if (!change) {
            return std::nullopt;
        }
    }
    std::vector<Rect> rects = change->pixels;
    rects.insert(rects.end(), shown.over.begin(), shown.over.end());
    return rects;
}

const Underlays::Change* Renderer::learnChange(std::uint64_t from, const AreaPicture* picture, std::uint64_t id) {
    const AreaPicture* before = underlays_.pictureOf(*beneath_, from);
    std::optional<std::vector<Rect>> changes;
    if (before && picture && before->width() == picture->width() && before->height() == picture->height()) {
        changes = differences(before->rows(), picture->rows());
        ++comparedPictures_;
    }
    if (!changes) {
        return nullptr;
    }
    const Vec2 corner = clips_.front().pixels.origin();
    for (Rect& rect : *changes) {
        rect = Rect(rect.origin() + corner, rect.size());
    }
    return &beneath_->learnt({from, id, std::move(*changes)});
}

void Renderer::drawnOver(const Rect& pixels) {
    if (!beneath_ || makingStill_ || beneath_->showing.picture == 0) {
        return;
    }
    const Rect over = outward(pixels).intersection(clips_.back().pixels);
    if (over.isEmpty()) {
        return;
    }
    // A few rectangles, each of a paint or of several that overlap; past that many, all of them as one.
    constexpr std::size_t mostRects = 32;
    auto& rects = beneath_->showing.over;
    for (Rect& rect : rects) {
        const Rect both = rect.united(over);
        if (areaOf(both) <= areaOf(rect) + areaOf(over)) {
            rect = both;
            return;
        }
    }
    if (rects.size() < mostRects) {
        rects.push_back(over);
        return;
    }
    Rect all = over;
    for (const Rect& rect : rects) {
        all = all.united(rect);
    }
    rects = {all};
}

std::shared_ptr<AreaPicture> Renderer::readArea(std::shared_ptr<AreaPicture> reused) {
    if (blank_) {
        clearUnlessCovered({});
    }
    const Rect& pixels = clips_.front().pixels;
    const auto width = static_cast<int>(pixels.width);
    const auto height = static_cast<int>(pixels.height);
    auto picture = std::move(reused);
    if (!picture) {
        // Fresh memory costs its pages, which a picture let go lately has already.
        picture = underlays_.spare(width, height);
    }
    if (!picture) {
        picture = AreaPicture::make(width, height);
        ++freshAreaPictures_;
    }
    const SDL_Rect area = toSdl(pixels);
    const bool read = picture && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB888, picture->pixels(),
                                                      picture->pitch()) == 0;
    return read ? picture : nullptr;
}

void Renderer::copyThroughSdl(const AreaPicture& picture, const Rect& pixels, std::span<const Rect> within) {
    // Where the window's own pixels are not at hand: through a texture made for the copy.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels(), picture.width(), picture.height(), 32, picture.pitch(),
                                           SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    if (!surface) {
        return;
    }
    const std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture(
        SDL_CreateTextureFromSurface(renderer_, surface.get()), SDL_DestroyTexture);
    if (!texture) {
        return;
    }
    const SDL_Rect area = toSdl(pixels);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    for (const Rect& clip : within.empty() ? std::span<const Rect>(&pixels, 1) : within) {
        const SDL_Rect cut = toSdl(clip);
        SDL_RenderSetClipRect(renderer_, &cut);
        SDL_RenderCopy(renderer_, texture.get(), nullptr, &area);
    }
    SDL_RenderFlush(renderer_);
    applyClip();
}

void Renderer::pictureBeneath(std::size_t count, std::size_t digest) {
    // An area keeps its size, so a picture that no longer shows it takes the new one.
    auto picture = readArea(std::move(beneath_->picture));
    beneath_->current = picture != nullptr;
    beneath_->picture = std::move(picture);
    if (beneath_->current) {
        beneath_->pictureCount = count;
        beneath_->pictureDigest = digest;
        beneath_->pictureId = underlays_.newId();
        // What is painted from here on is painted over the picture.
        beneath_->showing = {.picture = beneath_->pictureId};
    }
}

bool Renderer::makeStill(Still& still, Node& layer, const DrawState& parent) {
    const Rect window({}, window_);
    const Rect pixels = outward(worldToPixels_.apply(layer.reach())).intersection(window);
    if (pixels.isEmpty()) {
        return false;
    }
    const bool sameSize = still.texture && still.pixels.size() == pixels.size();
    if (!sameSize) {
        // Copied whole and opaque, the picture needs no alpha, and in the window's format it is copied row by row.
        still.texture.reset(sdl::createTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                               static_cast<int>(pixels.width), static_cast<int>(pixels.height)),
                            sdl::destroyTexture);
        if (!still.texture) {
            return false;
        }
    }
    SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, still.texture.get());
    const Transform windowToPixels = worldToPixels_;
    auto clips = std::exchange(clips_, {{Rect({}, pixels.size())}});
    const bool whole = std::exchange(whole_, false);
    const bool blank = std::exchange(blank_, true);
    worldToPixels_ = Transform{.tx = -pixels.x, .ty = -pixels.y} * windowToPixels;
    makingStill_ = true;
    stillCovered_ = true;
    const std::size_t borrowedBefore = textures_.borrowedCount();
    applyClip();
    const Rect outer = restartReach();
    layer.visit(*this, parent);
    const Rect reached = resumeReach(outer);
    clearUnlessCovered({});
    makingStill_ = false;
    worldToPixels_ = windowToPixels;
    clips_ = std::move(clips);
    whole_ = whole;
    blank_ = blank;
    SDL_SetRenderTarget(renderer_, before);
    applyClip();

    const Rect reachedPixels = outward(worldToPixels_.apply(reached)).intersection(window);
    const bool fits = reachedPixels.intersection(pixels) == reachedPixels;
    if (!stillCovered_) {
        still.seeThrough = layer.stillVersion();
        still.texture.reset();
        return false;
    }
    // A picture with a borrowed texture in it is made again once that texture is sharp, and one that the layer
    // has outgrown at once, from where the layer now reaches.
    const bool sharp = textures_.borrowedCount() == borrowedBefore;
    still.version = sharp && fits ? layer.stillVersion() : layer.stillVersion() - 1;
    still.parentToPixels = worldToPixels_ * parent.transform;
    still.pixels = pixels;
    still.reach = reached;
    return fits;
}

void Renderer::paint(const Rect& area, Color color, const DrawState& state) {
    if (gathering_) {
        return;
    }
    if (recording_) {
        record({.kind = Step::Kind::Fill,
                .area = area,
                .reach = state.transform.apply(area),
                .state = state,
                .color = color});
        return;
    }
    if (tracing()) {
        const Transform toPixels = worldToPixels_ * state.transform;
        const bool shows = alphaOf({.color = color * state.color, .opacity = state.opacity}) > 0 &&
                           isFinite(toPixels, area.size()) && reaches(toPixels.apply(area));
        // A turned or cut fill is drawn from a texture, which its digest leaves out.
        const bool fromTexture = toPixels.b != 0 || toPixels.c != 0 || isStencilled();
        unsettled_ = unsettled_ || (shows && fromTexture);
        if (shows && putOff(Hash()(0, filledDigest(area, color, state))(clipDigest()).value(),
                            FillPaint{area, color, state}, toPixels.apply(area), !fromTexture, !fromTexture)) {
            return;
        }
    }
    fillNow(area, color, state);
}

void Renderer::fillNow(const Rect& area, Color color, const DrawState& state) {
    const Transform toPixels = worldToPixels_ * state.transform;
    if (toPixels.b != 0 || toPixels.c != 0 || isStencilled()) {
        drawNow(*makePicture(area.size(), BoxStyle{.fill = color}), area, state, {});
        return;
    }
    const Rect pixels = snapped(toPixels.apply(area)).intersection(clips_.back().pixels);
    const DrawState tinted{.color = color * state.color, .opacity = state.opacity};
    const Uint8 alpha = alphaOf(tinted);
    if (!isFinite(toPixels, area.size()) || pixels.isEmpty() || alpha == 0) {
        return;
    }
    clearUnlessCovered(alpha == 255 ? pixels : Rect());
    drawnOver(pixels);
    const SDL_Rect target = toSdl(pixels);
    if (alpha != 255 ? blendOnWindow(target, tinted.color, alpha) : fillOnWindow(target, tinted.color)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, tinted.color.r, tinted.color.g, tinted.color.b, alpha);
    SDL_RenderFillRect(renderer_, &target);
}

bool Renderer::blendOnWindow(const SDL_Rect& target, Color color, Uint8 alpha) {
    // SDL blends a translucent fill a pixel and a channel at a time: 8 to 10 ms for a mask over a window of 1920 x
    // 1080. The same sums, from a table of the one factor, take less than half of that.
    constexpr int leastPixels = 1 << 14;
    if (!pixels_ || pixels_->format->format != SDL_PIXELFORMAT_RGB888 || SDL_GetRenderTarget(renderer_) != nullptr ||
        target.w * target.h < leastPixels) {
        return false;
    }
    SDL_Rect area;
    const SDL_Rect bounds{0, 0, pixels_->w, pixels_->h};
    if (SDL_IntersectRect(&target, &bounds, &area) == SDL_FALSE) {
        return true;
    }
    // What was queued is drawn first; the pixels are then as SDL would blend them.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(pixels_) && SDL_LockSurface(pixels_) != 0) {
        return false;
    }
    blendFill({static_cast<std::uint32_t*>(pixels_->pixels), pixels_->w, pixels_->h, pixels_->pitch}, area.x, area.y,
              area.w, area.h, color, alpha);
    if (SDL_MUSTLOCK(pixels_)) {
        SDL_UnlockSurface(pixels_);
    }
    return true;
}

bool Renderer::fillOnWindow(const SDL_Rect& target, Color color) {
    // SDL fills past the cache, and what is blended over the fill next must be read back from memory.
    return drawOnWindow([&](const PixelRows<std::uint32_t>& window, const SDL_Rect& clip) {
        SDL_Rect area;
        if (SDL_IntersectRect(&target, &clip, &area) == SDL_TRUE) {
            fillOpaque(window, area.x, area.y, area.w, area.h, color);
        }
    });
}

void Renderer::paint(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) {
    if (gathering_) {
        gather(picture, area, state, options);
        return;
    }
    if (recording_) {
        record({.kind = Step::Kind::Picture,
                .area = area,
                .reach = state.transform.apply(area.grown(picture.bleed())),
                .state = state,
                .picture = &picture,
                .options = options});
        return;
    }
    Look fresh;
    Look& look = lookOf(picture, area, state, options, fresh);
    if (tracing() && look.drawable && reaches(look.reach)) {
        const std::size_t digest = Hash()(1, drawnDigest(look, picture, area, state, options))(clipDigest()).value();
        if (putOff(digest, PicturePaint{&picture, area, state, options, &look == &fresh ? nullptr : &look}, look.reach,
                   drawnCuts_, drawnKnown_)) {
            return;
        }
    }
    drawNow(look, picture, area, state, options);
}

Renderer::Look& Renderer::lookOf(const Picture& picture, const Rect& area, const DrawState& state,
                                 const DrawOptions& options, Look& fresh) {
    if (!painting_ || painting_->picture != &picture || isStencilled()) {
        lookAt(fresh, picture, area, state, options);
        return fresh;
    }
    Look& look = painting_->look;
    if (!look.known || look.world != worldToPixels_ || look.picture != picture.key()) {
        lookAt(look, picture, area, state, options);
        look.lasting = true;
    }
    return look;
}

void Renderer::lookAt(Look& look, const Picture& picture, const Rect& area, const DrawState& state,
                      const DrawOptions& options) const {
    // As drawNow goes, up to its texture.
    look = {.known = true, .world = worldToPixels_, .picture = picture.key()};
    look.toPixels = worldToPixels_ * state.transform * Transform::of(area.origin());
    look.drawable = !area.isEmpty() && isFinite(look.toPixels, area.size()) && options.sweep != 0;
    look.upright = look.toPixels.b == 0 && look.toPixels.c == 0;
    look.reach = look.toPixels.apply(Rect({}, area.size()).grown(picture.bleed()));
    const Drawing drawing = drawingOf(picture, area, state, options, look.toPixels);
    look.flipX = drawing.options.flipX;
    look.key = drawing.key();
    look.flat = flatColorOf(picture, options);
}

Drawing Renderer::drawingAs(const Look& look, const Picture& picture, const Rect& area,
                            const DrawOptions& options) const {
    Drawing drawing{picture, area.size(), options};
    drawing.options.flipX = look.flipX;
    drawing.stencils = stencilsFor(look.toPixels);
    return drawing;
}

void Renderer::findRecord(Look& look) {
    if (look.records != textures_.records()) {
        look.records = textures_.records();
        look.drawn = textures_.recordOf(look.key);
        look.changes.reset();
    }
}

void Renderer::pose(Look& look, const Rect& area) {
    if (!look.posed) {
        look.posed = true;
        look.pose = poseOf(look.toPixels);
        look.tiny = look.pose.scale.x * area.width < leastPixels || look.pose.scale.y * area.height < leastPixels;
    }
}

void Renderer::lookUp(Look& look) {
    findRecord(look);
    if (!look.drawn) {
        look.exact = nullptr;
    } else if (look.changes != look.drawn->changes) {
        look.changes = look.drawn->changes;
        look.exact = textures_.exactly(*look.drawn, look.pose);
    }
}

void Renderer::keepInUse(Look& look) {
    if (!look.lasting) {
        textures_.keep(look.key);
        return;
    }
    findRecord(look);
    textures_.keep(look.drawn);
}

Drawing Renderer::drawingOf(const Picture& picture, const Rect& area, const DrawState& state,
                            const DrawOptions& options, Transform& toPixels) const {
    const bool mirrored = state.transform.a * state.transform.d < state.transform.b * state.transform.c;
    Drawing drawing{picture, area.size(), options};
    drawing.options.flipX = options.flipX != mirrored;
    if (mirrored) {
        toPixels = toPixels * Transform{.a = -1, .tx = area.width};
    }
    drawing.stencils = stencilsFor(toPixels);
    return drawing;
}

std::size_t Renderer::filledDigest(const Rect& area, Color color, const DrawState& state) const {
    // As fillNow goes: the pixels it covers, and how.
    const Transform toPixels = worldToPixels_ * state.transform;
    if (toPixels.b != 0 || toPixels.c != 0 || isStencilled()) {
        return (Hash()(area, color, state.color, state.opacity) << toPixels).value();
    }
    const Rect pixels = snapped(toPixels.apply(area)).intersection(clips_.back().pixels);
    const DrawState tinted{.color = color * state.color, .opacity = state.opacity};
    const Uint8 alpha = alphaOf(tinted);
    if (!isFinite(toPixels, area.size()) || pixels.isEmpty() || alpha == 0) {
        return 0;
    }
    return Hash()(pixels, tinted.color, alpha).value();
}

std::size_t Renderer::drawnDigest(Look& look, const Picture& picture, const Rect& area, const DrawState& state,
                                  const DrawOptions& options) {
    // As drawNow goes, up to the copy: the texture and where and how it is copied decide every pixel, whatever
    // arithmetic led there.
    constexpr std::size_t nothing = 0;
    drawnCuts_ = true;
    drawnKnown_ = true;
    if (!overlaps(look.reach, clips_.back().pixels)) {
        return nothing;
    }
    if (look.flat && look.upright && !isStencilled()) {
        return Hash()(2, filledDigest(area, *look.flat, state)).value();
    }
    pose(look, area);
    const Pose& pose = look.pose;
    if (look.tiny) {
        return nothing;
    }
    // Its textures stay in use, in case the paint is put off and then made after all.
    keepInUse(look);
    const Drawing drawing = drawingAs(look, picture, area, options);
    textures_.foresee(drawing, look.key, pose, look.foreseen);
    if (look.lasting) {
        lookUp(look);
    }
    const TextureCache::Texture* texture =
        look.lasting && look.exact ? look.exact : textures_.served(drawing, look.key, pose);
    if (!texture) {
        // The texture it will be copied from is not made yet: what it shows is known only once it is.
        unsettled_ = true;
        drawnCuts_ = false;
        drawnKnown_ = false;
        return Hash()(3, ++texturesAwaited_).value();
    }
    const Uint8 alpha = alphaOf(state);
    const bool exact = texture->serves(pose);
    const bool solid = texture->opaque && alpha == 255 && (exact || pose.degrees == 0);
    const Color tint{state.color.r, state.color.g, state.color.b, alpha};
    const Raster& raster = texture->raster;
    const Vec2 corner = look.toPixels.apply(Vec2(0, area.height));
    if (exact) {
        return Hash()(4, texture->id, std::round(corner.x), std::round(corner.y), tint, solid).value();
    }
    // Turned or tinted, copy turns and filters it by hand, a pixel of the window at a time; a plain stretched copy that
    // a clip cuts SDL stretches otherwise than a whole one.
    drawnCuts_ = (pose.degrees != 0 || tint != Color()) && pixels_ && pixels_->format->format == SDL_PIXELFORMAT_RGB888;
    drawnKnown_ = false;
    const Vec2 stretch(pose.scale.x / raster.scale.x, pose.scale.y / raster.scale.y);
    const Size size(static_cast<float>(raster.width) * stretch.x, static_cast<float>(raster.height) * stretch.y);
    const Vec2 center = Transform::of(corner, stretch, -pose.degrees)
                            .apply(Rect(raster.offset, Size(raster.width, raster.height)).center());
    return Hash()(5, texture->id, snapped({center - size.center(), size}), pose.degrees, tint, solid).value();
}

void Renderer::drawNow(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) {
    Look look;
    lookAt(look, picture, area, state, options);
    drawNow(look, picture, area, state, options);
}

void Renderer::drawNow(Look& look, const Picture& picture, const Rect& area, const DrawState& state,
                       const DrawOptions& options) {
    if (!look.drawable) {
        return;
    }
    if (!overlaps(look.reach, clips_.back().pixels)) {
        // Out of this frame's areas, but still on show: its textures are in use.
        if (!whole_) {
            keepInUse(look);
        }
        return;
    }
    if (look.flat && look.upright && !isStencilled()) {
        fillNow(area, *look.flat, state);
        return;
    }
    pose(look, area);
    if (look.tiny) {
        return;
    }
    const Pose& pose = look.pose;
    const std::size_t borrowedBefore = textures_.borrowedCount();
    const Drawing drawing = drawingAs(look, picture, area, options);
    textures_.foresee(drawing, look.key, pose, look.foreseen);
    if (look.lasting) {
        lookUp(look);
    }
    const TextureCache::Texture& texture =
        look.lasting && look.exact ? textures_.use(*look.exact) : textures_.textureFor(drawing, look.key, pose);
    copy(texture, pose, look.toPixels.apply(Vec2(0, area.height)), state);
    if (textures_.borrowedCount() > borrowedBefore) {
        borrowing_.push_back(state.transform.apply(area.grown(picture.bleed())));
    }
}

std::vector<Stencil> Renderer::stencilsFor(const Transform& toPixels) const {
    std::vector<Stencil> stencils;
    for (const auto& clip : clips_) {
        if (clip.stencil) {
            stencils.push_back(
                {clip.stencil->picture, clip.stencil->size, toPixels.inverse() * clip.stencil->transform});
        }
    }
    return stencils;
}

template <typename Draw>
bool Renderer::drawOnWindow(const Draw& draw) {
    if (!pixels_ || pixels_->format->format != SDL_PIXELFORMAT_RGB888 || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    // What was queued is drawn first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(pixels_) && SDL_LockSurface(pixels_) != 0) {
        return false;
    }
    SDL_Rect clip{0, 0, pixels_->w, pixels_->h};
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer_, &set);
        if (SDL_IntersectRect(&set, &clip, &clip) == SDL_FALSE) {
            clip = {};
        }
    }
    draw(PixelRows<std::uint32_t>{static_cast<std::uint32_t*>(pixels_->pixels), pixels_->w, pixels_->h, pixels_->pitch},
         clip);
    if (SDL_MUSTLOCK(pixels_)) {
        SDL_UnlockSurface(pixels_);
    }
    return true;
}

template <typename Copy>
bool Renderer::copyOnWindow(const AreaPicture* picture, std::uint32_t format, const Copy& copy) {
    // Its pixels are read from the window, in the window's format.
    if (format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    return drawOnWindow([&](const PixelRows<std::uint32_t>& window, const SDL_Rect&) {
        copy(picture->rows(), window, clips_.back().pixels);
    });
}

template <typename Copy>
bool Renderer::copyOnWindow(SDL_Texture* texture, std::uint32_t format, const Copy& copy) {
    Uint32 given = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (!pixels_ || SDL_QueryTexture(texture, &given, &access, &width, &height) != 0 || given != format ||
        access != SDL_TEXTUREACCESS_STREAMING) {
        return false;
    }
    // A software renderer's texture is a surface of its own, and locking it gives its pixels as they stand.
    void* bytes = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &bytes, &pitch) != 0) {
        return false;
    }
    const bool copied = drawOnWindow([&](const PixelRows<std::uint32_t>& window, const SDL_Rect&) {
        copy(PixelRows<const std::uint32_t>{static_cast<const std::uint32_t*>(bytes), width, height, pitch}, window,
             clips_.back().pixels);
    });
    SDL_UnlockTexture(texture);
    return copied;
}

void Renderer::copy(const TextureCache::Texture& texture, const Pose& pose, Vec2 corner, const DrawState& state) {
    SDL_Texture* handle = texture.handle.get();
    const Raster& raster = texture.raster;
    const Uint8 alpha = alphaOf(state);
    // A texture of a loop's whole degree and step of size serves the poses around it.
    const bool exact = texture.serves(pose);
    const bool solid = texture.opaque && alpha == 255 && (exact || pose.degrees == 0);
    const Color tint{state.color.r, state.color.g, state.color.b, alpha};
    const bool tinted = tint != Color();
    SDL_SetTextureBlendMode(handle, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(handle, state.color.r, state.color.g, state.color.b);
    SDL_SetTextureAlphaMod(handle, alpha);

    const Rect pixels(raster.offset, Size(raster.width, raster.height));
    if (exact) {
        const Rect placed(Vec2(std::round(corner.x), std::round(corner.y)) + raster.offset, pixels.size());
        clearUnlessCovered(solid ? placed : Rect());
        drawnOver(placed);
        // SDL blends a translucent copy a pixel at a time, and one with an opacity, as a pop-up fading in is in every
        // frame of its opening, a channel and a division at a time: the same pixels, four at a time, take a fraction.
        // An opaque one, untinted, SDL copies a pixel at a time, dropping its alpha, and writes past the cache.
        if ((!solid || !tinted) &&
            copyOnWindow(handle, SDL_PIXELFORMAT_ARGB8888, [&](const auto& from, const auto& to, const Rect& clip) {
                const auto x = static_cast<int>(placed.x);
                const auto y = static_cast<int>(placed.y);
                if (solid) {
                    copyOpaque(from, to, x, y, clip, Source::Argb);
                } else {
                    blendTinted(from, to, x, y, tint, clip);
                }
            })) {
            return;
        }
        const SDL_Rect target = toSdl(placed);
        SDL_RenderCopy(renderer_, handle, nullptr, &target);
        return;
    }
    clearUnlessCovered({});
    const Vec2 stretch(pose.scale.x / raster.scale.x, pose.scale.y / raster.scale.y);
    const Size size(pixels.width * stretch.x, pixels.height * stretch.y);
    const Vec2 center = Transform::of(corner, stretch, -pose.degrees).apply(pixels.center());
    const Rect placed = snapped({center - size.center(), size});
    // Turned, it reaches the corners of its turned rectangle, and its filter a pixel beyond.
    drawnOver(Transform::of(placed.center(), Vec2(1, 1), -pose.degrees)
                  .apply(Rect(placed.origin() - placed.center(), placed.size()))
                  .grown(2));
    // SDL turns the whole texture into fresh surfaces, and scales it into another first when it tints it or it
    // reaches beyond the window, however little of it the area drawn holds; a plain scaled copy it stretches well.
    const bool beyondWindow = placed.intersection(Rect({}, window_)) != placed;
    if ((pose.degrees != 0 || tinted || beyondWindow) &&
        copyOnWindow(handle, SDL_PIXELFORMAT_ARGB8888, [&](const auto& from, const auto& to, const Rect& clip) {
            copyTransformed(from, to, {placed, pose.degrees, tint, !solid}, clip);
        })) {
        return;
    }
    // A plain scaled copy SDL stretches into a fresh surface, which it then blends a pixel at a time.
    constexpr float mostStretched = 1 << 18;
    bool stretched = false;
    if (const auto wanted = static_cast<std::size_t>(placed.width * placed.height);
        !tinted && pose.degrees == 0 && placed.width * placed.height <= mostStretched) {
        if (stretchWanted_.empty()) {
            stretchWanted_.push_back(0);
        }
        stretchWanted_.back() = std::max(stretchWanted_.back(), wanted);
    }
    if (pose.degrees == 0 && !tinted && placed.width * placed.height <= mostStretched &&
        copyOnWindow(handle, SDL_PIXELFORMAT_ARGB8888,
                     [&](const auto& from, const auto& to, const Rect& clip) {
                         stretched = copyStretched(from, to, static_cast<int>(placed.x), static_cast<int>(placed.y),
                                                   static_cast<int>(placed.width), static_cast<int>(placed.height),
                                                   clip, !solid, stretchScratch_);
                     }) &&
        stretched) {
        return;
    }
    const SDL_FRect target{placed.x, placed.y, placed.width, placed.height};
    // Turning, even by nothing, makes SDL's software renderer copy and resample the whole texture twice first.
    if (pose.degrees == 0) {
        SDL_RenderCopyF(renderer_, handle, nullptr, &target);
        return;
    }
    SDL_RenderCopyExF(renderer_, handle, nullptr, &target, pose.degrees, nullptr, SDL_FLIP_NONE);
}

void Renderer::trimStretch() {
    // The buffer grows to the largest copy stretched and would keep that: a deal's frames stretch cards in every
    // frame, a lobby at rest little or nothing, and up to a megabyte kept for nothing counts against the memory.
    constexpr std::size_t framesWatched = 30;
    constexpr std::size_t slack = 4;
    constexpr std::size_t leastLetGo = std::size_t{1} << 14;
    if (stretchWanted_.size() > framesWatched) {
        stretchWanted_.erase(stretchWanted_.begin());
    }
    const std::size_t wanted = stretchWanted_.empty() ? 0 : std::ranges::max(stretchWanted_);
    if (stretchScratch_.capacity() > leastLetGo && stretchScratch_.capacity() > wanted * slack) {
        std::vector<std::uint32_t> smaller;
        smaller.reserve(wanted);
        stretchScratch_.swap(smaller);
    }
    stretchWanted_.push_back(0);
}

void Renderer::returnHeldMemory() {
    // Textures and pictures of areas come and go in blocks of tens of kilobytes to megabytes, and those let go leave
    // holes among the ones kept that the allocator holds for later blocks: a table's hands leave 5 to 15 MB so held.
    // Looking costs some tens of microseconds, and handing back about a millisecond for 10 MB; what is handed back
    // costs its pages again when it is next taken. So it is done at most once in five seconds, where that much is held.
    constexpr double secondsBetweenLooks = 5;
    constexpr std::size_t mostHeld = std::size_t{4} << 20;
    if (!Runtime::exists()) {
        return;
    }
    const double now = wallClock().monotonic();
    if (!heldLooked_) {
        // The first frame has just taken most of what is held.
        heldLooked_ = now;
        return;
    }
    if (now - *heldLooked_ < secondsBetweenLooks) {
        return;
    }
    heldLooked_ = now;
    if (heldMemory::freeBytes() >= mostHeld) {
        heldMemory::giveBack();
    }
}

bool Renderer::isStencilled() const {
    return std::ranges::any_of(clips_, [](const Clip& clip) { return clip.stencil.has_value(); });
}

void Renderer::pushClip(const Rect& area, const Transform& transform) {
    clipTo(area, transform);
    if (recording_) {
        record({.kind = Step::Kind::Clip, .area = area, .state = {.transform = transform}});
    }
}

void Renderer::clipTo(const Rect& area, const Transform& transform) {
    const Transform toPixels = worldToPixels_ * transform;
    const Rect pixels = isFinite(toPixels, area.size()) ? snapped(toPixels.apply(area)) : Rect();
    clips_.push_back({pixels.intersection(clips_.back().pixels)});
    clipsChanged_ = true;
    applyClip();
}

void Renderer::pushStencil(PicturePtr stencil, const Rect& area, const Transform& transform) {
    clipTo(area.grown(1), transform);
    clips_.back().stencil = {stencil, area.size(), worldToPixels_ * transform * Transform::of(area.origin())};
    clipsChanged_ = true;
    if (recording_) {
        record({.kind = Step::Kind::Stencil,
                .area = area,
                .state = {.transform = transform},
                .stencil = std::move(stencil)});
    }
}

void Renderer::popClip() {
    clips_.pop_back();
    clipsChanged_ = true;
    applyClip();
    if (recording_ && unrecorded_ == 0 && !openSteps_.empty()) {
        const std::size_t open = openSteps_.back();
        openSteps_.pop_back();
        steps_[open].end = steps_.size();
        steps_.push_back({.kind = Step::Kind::Pop});
        if (!openSteps_.empty()) {
            Step& outer = steps_[openSteps_.back()];
            outer.reach = outer.reach.united(steps_[open].reach);
            outer.placed = false;
        }
    }
}

void Renderer::applyClip() {
    const SDL_Rect clip = toSdl(clips_.back().pixels);
    SDL_RenderSetClipRect(renderer_, clips_.size() > 1 || !whole_ ? &clip : nullptr);
}

} // namespace zandrel
