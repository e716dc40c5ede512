#include "engine/backend/TextureCache.h"

#include "engine/backend/SdlObjects.h"
#include "engine/scene/Hash.h"

#include <SDL.h>

namespace zandrel {
namespace {

constexpr float longestSide = 4096;
constexpr std::uint64_t framesKeptUnused = 1800;
constexpr std::size_t mostTextures = 1024;
/// A borrowed texture may be this much coarser, or finer, than what is wanted.
constexpr float coarsest = 0.8F;
constexpr float finest = 3;
/// A turning drawing that is still, or again, near a whole degree this many frames after it first came there sways
/// or drifts there, rather than passing through.
constexpr std::uint64_t framesOfASway = 3;
/// How long a turn is remembered.
constexpr std::uint64_t framesTurnsKept = 600;
/// Textures let go are kept for reuse this long, and up to this many bytes.
constexpr std::uint64_t framesSpareKept = 60;
constexpr std::size_t spareBudget = 2 << 20;
/// A drawing with more textures than this is looked up by its pose.
constexpr std::size_t fewPoses = 4;

/// A loop that would ask for more poses than this, or more bytes of them, is left to make them as it meets them.
constexpr long mostPosesForeseen = 64;
constexpr std::size_t mostBytesForeseen = 4 << 20;
/// So many are made in a frame, which keeps it short while the lobby's loops are foreseen.
constexpr std::size_t foreseenAFrame = 8;
constexpr std::size_t mostLoopsForeseen = 4096;

std::size_t bytesOf(const Raster& raster) {
    return static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4;
}

/// A step of scale that changes the drawing's longest side by half a pixel.
float stepOf(const Drawing& drawing) {
    constexpr float halfAPixel = 0.5F;
    return halfAPixel / (std::max(drawing.size.width, drawing.size.height) + 2 * drawing.picture.bleed());
}

} // namespace

bool TextureCache::Texture::serves(const Pose& wanted) const {
    if (pose == wanted) {
        return true;
    }
    // An upright texture never stands for a turned pose, however slightly turned.
    constexpr float degreesOfATurn = 0.5F;
    const bool turnServes =
        std::abs(pose.degrees - wanted.degrees) <= degreesOfATurn && (pose.degrees != 0 || wanted.degrees == 0);
    const bool scaleServes =
        std::abs(pose.scale.x - wanted.scale.x) <= slack && std::abs(pose.scale.y - wanted.scale.y) <= slack;
    return turnServes && scaleServes && (pose.degrees != 0 || slack > 0);
}

Vec2 TextureCache::steppedScale(const Drawing& drawing, Vec2 scale) const {
    const float step = stepOf(drawing);
    const auto stepped = [&](float value) {
        return std::abs(value - restingScale_) <= step / 2 ? restingScale_
                                                           : roundedScale(std::round(value / step) * step);
    };
    return {stepped(scale.x), stepped(scale.y)};
}

float roundedScale(float scale) {
    constexpr float steps = 8192;
    return std::round(scale * steps) / steps;
}

void TextureCache::beginFrame(float restingScale, bool sharpest) {
    ++frame_;
    restingScale_ = roundedScale(restingScale);
    sharpest_ = sharpest;
    borrowedBefore_.swap(borrowed_);
    borrowed_.clear();
    standIns_ = 0;
}

std::optional<std::uint64_t> TextureCache::version(std::size_t key) const {
    const auto found = versions_.find(key);
    return found == versions_.end() ? std::nullopt : std::optional(found->second);
}

const TextureCache::Texture& TextureCache::textureFor(const Drawing& drawing, std::size_t key, const Pose& pose) {
    Texture& texture = choose(drawing, key, pose);
    texture.lastFrame = frame_;
    return texture;
}

void TextureCache::keep(std::size_t key) {
    // The particles of a system share one drawing with dozens of textures, which each particle's paint keeps in use:
    // the drawing is marked, not each of them.
    if (const auto kept = keptIn_.find(key); kept != keptIn_.end()) {
        kept->second.keptIn = frame_;
    }
}

TextureCache::Drawn* TextureCache::recordOf(std::size_t key) {
    const auto kept = keptIn_.find(key);
    return kept == keptIn_.end() ? nullptr : &kept->second;
}

TextureCache::Texture& TextureCache::choose(const Drawing& drawing, std::size_t key, const Pose& pose) {
    // The drawing's record lists its textures, and stays while it has any: what is made here keeps it where it is.
    const Drawn* drawn = recordOf(key);
    const auto exactOf = [&](const Pose& wanted) {
        return drawn ? const_cast<Texture*>(exactIn(*drawn, wanted)) : nullptr;
    };
    if (auto* texture = exactOf(pose)) {
        return *texture;
    }
    const float scale = std::max(pose.scale.x, pose.scale.y);
    if (const auto smaller = reduced(drawing, pose)) {
        auto* texture = exactOf(*smaller);
        return texture ? *texture : make(drawing, key, *smaller);
    }
    const auto wish = Hash()(key, pose.scale.x, pose.scale.y, pose.degrees).value();
    if (sharpest_ || !drawn || borrowedBefore_.contains(wish)) {
        return make(drawing, key, pose);
    }
    // A loop that sways, drifts or breathes keeps to a few poses: each whole degree and each half pixel of size that
    // it lingers at gets a texture of its own, so that its steps are copies, not turns or scalings of another texture,
    // which SDL's software renderer resamples into fresh surfaces each time. Should it come to rest, the next frame
    // makes its own.
    const Pose near{steppedScale(drawing, pose.scale), std::round(pose.degrees)};
    if (auto* texture = exactOf(near)) {
        // What moves on at its next step, as a particle does, is served by its step's texture as well as it would
        // be by one of its very own, which it would never be shown in again.
        if (!drawing.options.sway.restless) {
            borrowed_.insert(wish);
        }
        return *texture;
    }
    const auto turn = Hash()(key, near.scale.x, near.scale.y, near.degrees).value();
    if (frame_ - turnsSeen_.try_emplace(turn, frame_).first->second >= framesOfASway) {
        borrowed_.insert(wish);
        auto& made = make(drawing, key, near);
        made.slack = stepOf(drawing) / 2;
        return made;
    }
    borrowed_.insert(wish);
    return standIn(drawing, key, *drawn, scale);
}

const TextureCache::Texture* TextureCache::served(const Drawing& drawing, std::size_t key, const Pose& pose) const {
    // As `choose` goes, step by step.
    const Drawn* drawn = recordOf(key);
    if (!drawn) {
        return nullptr;
    }
    if (const auto* texture = exactIn(*drawn, pose)) {
        return texture;
    }
    if (const auto smaller = reduced(drawing, pose)) {
        return exactIn(*drawn, *smaller);
    }
    const auto wish = Hash()(key, pose.scale.x, pose.scale.y, pose.degrees).value();
    if (sharpest_ || borrowedBefore_.contains(wish)) {
        return nullptr;
    }
    const Pose near{steppedScale(drawing, pose.scale), std::round(pose.degrees)};
    if (const auto* texture = exactIn(*drawn, near)) {
        return texture;
    }
    const auto turn = turnsSeen_.find(Hash()(key, near.scale.x, near.scale.y, near.degrees).value());
    if (turn != turnsSeen_.end() && frame_ - turn->second >= framesOfASway) {
        return nullptr;
    }
    return nearestUpright(*drawn, std::max(pose.scale.x, pose.scale.y));
}

std::optional<Pose> TextureCache::reduced(const Drawing& drawing, const Pose& pose) const {
    const float scale = std::max(pose.scale.x, pose.scale.y);
    const float limit = longestSide / (std::max(drawing.size.width, drawing.size.height) + 2 * drawing.picture.bleed());
    if (scale * (pose.degrees == 0 ? 1 : 2) > limit) {
        return Pose{Vec2(1, 1) * std::min(scale, limit)};
    }
    return std::nullopt;
}

std::optional<Pose> TextureCache::freshPose(const Drawing& drawing, const Pose& pose) const {
    const auto key = drawing.key();
    const auto smaller = reduced(drawing, pose);
    const Pose wanted = smaller.value_or(pose);
    if (exact(key, wanted) || (!smaller && !sharpest_ && textures_.contains(key))) {
        return std::nullopt;
    }
    return wanted;
}

std::optional<TextureCache::LoopReach> TextureCache::loopReach(const Drawing& drawing, const Pose& pose) const {
    const Sway& sway = drawing.options.sway;
    // What goes at the end of the frame that stops using it, and a loop that stretches unevenly, are not worth it.
    if (pose.scale.x != pose.scale.y || sway.leastScale <= 0 || !drawing.stencils.empty() ||
        std::abs(drawing.options.sweep) < 1 || !std::isfinite(sway.leastTurn + sway.mostTurn + sway.mostScale)) {
        return std::nullopt;
    }
    LoopReach reach{.step = stepOf(drawing),
                    .least = pose.scale.x * sway.leastScale,
                    .most = pose.scale.x * sway.mostScale,
                    .firstTurn = std::lround(pose.degrees + sway.leastTurn),
                    .lastTurn = std::lround(pose.degrees + sway.mostTurn)};
    reach.firstStep = std::lround(reach.least / reach.step);
    reach.lastStep = std::lround(reach.most / reach.step);
    // One more for the resting scale, which the steps near it give way to.
    if ((reach.lastStep - reach.firstStep + 2) * (reach.lastTurn - reach.firstTurn + 1) > mostPosesForeseen) {
        return std::nullopt;
    }
    return reach;
}

std::vector<Pose> TextureCache::loopPoses(const Drawing& drawing, const LoopReach& reach) const {
    // As `choose` steps the poses that it meets.
    std::vector<float> scales;
    for (long step = reach.firstStep; step <= reach.lastStep; ++step) {
        const float scale = static_cast<float>(step) * reach.step;
        scales.push_back(steppedScale(drawing, {scale, scale}).x);
    }
    if (restingScale_ >= reach.least - reach.step / 2 && restingScale_ <= reach.most + reach.step / 2) {
        scales.push_back(restingScale_);
    }
    std::ranges::sort(scales);
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    std::vector<Pose> poses;
    std::size_t bytes = 0;
    for (long turn = reach.firstTurn; turn <= reach.lastTurn; ++turn) {
        for (const float scale : scales) {
            const Pose pose{{scale, scale}, static_cast<float>(turn)};
            if (scale <= 0 || reduced(drawing, pose)) {
                continue;
            }
            bytes += bytesOf(Raster::of(drawing, pose));
            poses.push_back(pose);
        }
    }
    return bytes > mostBytesForeseen ? std::vector<Pose>{} : poses;
}

void TextureCache::foresee(const Drawing& drawing, std::size_t key, const Pose& pose, std::uint64_t& mark) {
    if (!drawing.options.sway.any() || sharpest_) {
        return;
    }
    // The loop is among those foreseen, or was found not worth it, until they are forgotten; and they are only
    // forgotten once there are too many.
    if (mark == loopsRemembered_ && loopsForeseen_.size() < mostLoopsForeseen) {
        return;
    }
    foresee(drawing, key, pose);
    mark = loopsRemembered_;
}

void TextureCache::foresee(const Drawing& drawing, std::size_t key, const Pose& pose) {
    if (!drawing.options.sway.any() || sharpest_) {
        return;
    }
    const auto reach = loopReach(drawing, pose);
    const auto loop = Hash()(key, reach ? reach->firstStep : 0, reach ? reach->lastStep : 0,
                             reach ? reach->firstTurn : 0, reach ? reach->lastTurn : 0, restingScale_)
                          .value();
    if (loopsForeseen_.size() >= mostLoopsForeseen) {
        loopsForeseen_.clear();
        ++loopsRemembered_;
    }
    if (!reach || !loopsForeseen_.insert(loop).second) {
        return;
    }
    std::shared_ptr<const Picture> picture;
    for (const Pose& each : loopPoses(drawing, *reach)) {
        if (exact(key, each)) {
            continue;
        }
        if (!picture) {
            picture = std::make_shared<const Picture>(drawing.picture);
        }
        foreseen_.push_back({picture, {*picture, drawing.size, drawing.options, {}}, key, each});
    }
}

void TextureCache::makeForeseen() {
    // A frame keeps the textures of all that is on show in use, whether it draws them or not: a drawing none of whose
    // textures this frame used is no longer shown, and what was foreseen of it goes.
    const auto shown = [this](std::size_t key) {
        const auto [first, last] = textures_.equal_range(key);
        return std::any_of(first, last, [this](const auto& entry) { return entry.second.lastUse() == frame_; });
    };
    std::vector<Foreseen> batch;
    while (!foreseen_.empty() && batch.size() < foreseenAFrame) {
        if (shown(foreseen_.front().key) && !exact(foreseen_.front().key, foreseen_.front().pose)) {
            batch.push_back(std::move(foreseen_.front()));
        }
        foreseen_.pop_front();
    }
    if (batch.empty()) {
        return;
    }
    std::vector<std::pair<Drawing, Pose>> wanted;
    wanted.reserve(batch.size());
    for (const auto& each : batch) {
        wanted.emplace_back(each.drawing, each.pose);
    }
    makeAll(wanted);
    // As a loop's texture that `choose` makes, it serves the scales within half a step of its own.
    for (const auto& each : batch) {
        if (auto* texture = exact(each.key, each.pose)) {
            texture->slack = stepOf(each.drawing) / 2;
        }
    }
}

void TextureCache::makeAll(std::span<const std::pair<Drawing, Pose>> wanted) {
    struct Made {
        std::size_t key;
        Pose pose;
        std::shared_ptr<SDL_Texture> handle;
    };
    std::vector<Made> made;
    std::vector<PaintJob> jobs;
    for (const auto& [drawing, pose] : wanted) {
        const auto key = drawing.key();
        if (exact(key, pose) ||
            std::ranges::any_of(made, [&](const Made& each) { return each.key == key && each.pose == pose; })) {
            continue;
        }
        made.push_back({key, pose, nullptr});
        jobs.push_back({.drawing = drawing, .raster = Raster::of(drawing, pose)});
    }
    // SDL clears each new texture's fresh memory, some milliseconds for a screen's: the first are painted meanwhile.
    const auto prepare = [&](PaintJob& job) {
        auto& each = made[static_cast<std::size_t>(&job - jobs.data())];
        auto [handle, cleared] = lockNew(job.raster, job.pixels);
        each.handle = std::move(handle);
        job.cleared = cleared;
    };
    try {
        painter_.paintAll(jobs, prepare);
    } catch (...) {
        for (const auto& each : made) {
            if (each.handle) {
                SDL_UnlockTexture(each.handle.get());
            }
        }
        throw;
    }
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        SDL_UnlockTexture(made[index].handle.get());
        keepNew(jobs[index].drawing, made[index].key, made[index].pose, jobs[index].raster,
                std::move(made[index].handle), jobs[index].opaque);
    }
}

TextureCache::Texture* TextureCache::exact(std::size_t key, const Pose& pose) {
    return const_cast<Texture*>(std::as_const(*this).exact(key, pose));
}

const TextureCache::Texture* TextureCache::exact(std::size_t key, const Pose& pose) const {
    const Drawn* drawn = recordOf(key);
    return drawn ? exactIn(*drawn, pose) : nullptr;
}

const TextureCache::Drawn* TextureCache::recordOf(std::size_t key) const {
    const auto kept = keptIn_.find(key);
    return kept == keptIn_.end() ? nullptr : &kept->second;
}

const TextureCache::Texture* TextureCache::exactIn(const Drawn& drawn, const Pose& pose) const {
    // The few textures of most drawings are looked through by the poses their record lists; those of a drawing with
    // many are found by their pose. Either way the last made of several in that pose comes first.
    if (drawn.posed.size() <= fewPoses) {
        const auto found = std::ranges::find(drawn.posed, pose, &std::pair<Pose, Texture*>::first);
        return found == drawn.posed.end() ? nullptr : found->second;
    }
    return posed_.find(drawn.key, pose);
}

TextureCache::Texture& TextureCache::standIn(const Drawing& drawing, std::size_t key, const Drawn& drawn, float scale) {
    ++standIns_;
    if (const auto* best = nearestUpright(drawn, scale)) {
        return const_cast<Texture&>(*best);
    }
    // The resting size serves the animation and its end alike, unless it is far off.
    const bool restingServes = restingScale_ >= scale * coarsest && restingScale_ <= scale * finest;
    const float headroom = scale < restingScale_ ? 2 : 1;
    return make(drawing, key, {Vec2(1, 1) * (restingServes ? restingScale_ : scale * headroom)});
}

const TextureCache::Texture* TextureCache::nearestUpright(const Drawn& drawn, float scale) {
    const Texture* best = nullptr;
    float bestFineness = 0;
    for (const auto& [pose, texture] : drawn.posed) {
        const float fineness = std::min(pose.scale.x, pose.scale.y) / scale;
        if (pose.degrees == 0 && fineness >= coarsest && fineness <= finest && fineness > bestFineness) {
            best = texture;
            bestFineness = fineness;
        }
    }
    return best;
}

TextureCache::Texture& TextureCache::make(const Drawing& drawing, std::size_t key, const Pose& pose) {
    const Raster raster = Raster::of(drawing, pose);
    std::span<std::uint32_t> pixels;
    auto [handle, cleared] = lockNew(raster, pixels);
    bool opaque = false;
    try {
        opaque = painter_.paint(drawing, raster, pixels, cleared);
    } catch (...) {
        SDL_UnlockTexture(handle.get());
        throw;
    }
    SDL_UnlockTexture(handle.get());
    return keepNew(drawing, key, pose, raster, std::move(handle), opaque);
}

std::pair<std::shared_ptr<SDL_Texture>, bool> TextureCache::lockNew(const Raster& raster,
                                                                    std::span<std::uint32_t>& pixels) {
    const std::size_t freshBefore = freshCount_;
    const auto handle = obtain(raster.width, raster.height);
    // A software renderer's new texture is a surface that SDL has cleared: clearing it again would pass over all
    // of its memory once more.
    SDL_RendererInfo info{};
    const bool cleared = freshCount_ != freshBefore && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Painted in place: for a large picture, touching a second buffer's fresh pages takes longer than painting.
    void* bytes = nullptr;
    int pitch = 0;
    if (!handle || SDL_LockTexture(handle.get(), nullptr, &bytes, &pitch) != 0) {
        throw std::runtime_error(fmt::format("no texture of {} x {}: {}", raster.width, raster.height, SDL_GetError()));
    }
    const auto count = static_cast<std::size_t>(pitch / 4) * static_cast<std::size_t>(raster.height);
    pixels = {static_cast<std::uint32_t*>(bytes), count};
    return {handle, cleared};
}

TextureCache::Texture& TextureCache::keepNew(const Drawing& drawing, std::size_t key, const Pose& pose,
                                             const Raster& raster, std::shared_ptr<SDL_Texture> handle, bool opaque) {
    SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    bytes_ += bytesOf(raster);
    ++rasterCount_;
    const bool fleeting = std::abs(drawing.options.sweep) < 1 || !drawing.stencils.empty();
    versions_[key] = ++lastVersion_;
    if (fleeting) {
        fleetingKeys_.insert(key);
    }
    const auto [record, made] = keptIn_.try_emplace(key);
    records_ += made ? 1 : 0;
    Drawn& drawn = record->second;
    drawn.key = key;
    ++drawn.changes;
    auto& placed = *textures_.emplace(key, Texture{handle, pose, raster, opaque, frame_, &drawn, fleeting});
    posed_.insert(key, pose, &placed.second);
    drawn.posed.insert(drawn.posed.begin(), {pose, &placed.second});
    Texture& kept = placed.second;
    kept.id = ++lastId_;
    return kept;
}

std::shared_ptr<SDL_Texture> TextureCache::obtain(int width, int height) {
    const auto spare =
        std::ranges::find_if(spares_, [&](const Spare& each) { return each.width == width && each.height == height; });
    if (spare == spares_.end()) {
        ++freshCount_;
        return {sdl::createTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height),
                sdl::destroyTexture};
    }
    auto handle = std::move(spare->handle);
    spareBytes_ -= bytesOf({.width = width, .height = height});
    spares_.erase(spare);
    return handle;
}

TextureCache::Textures::iterator TextureCache::erase(Textures::iterator texture) {
    const Raster& raster = texture->second.raster;
    bytes_ -= bytesOf(raster);
    // A texture still copied elsewhere is not for reuse; nor is one too large to be worth keeping idle.
    if (auto& handle = texture->second.handle; handle.use_count() == 1 && bytesOf(raster) <= spareBudget) {
        spares_.push_back({std::move(handle), raster.width, raster.height, frame_});
        spareBytes_ += bytesOf(raster);
    }
    const std::size_t key = texture->first;
    posed_.erase(key, texture->second.pose, &texture->second);
    Drawn* drawn = texture->second.drawn;
    std::erase_if(drawn->posed, [&](const auto& each) { return each.second == &texture->second; });
    auto next = textures_.erase(texture);
    if (!drawn->posed.empty()) {
        versions_[key] = ++lastVersion_;
        ++drawn->changes;
    } else {
        versions_.erase(key);
        keptIn_.erase(key);
        ++records_;
    }
    return next;
}

void TextureCache::endFrame(std::size_t budget) {
    if (frame_ % framesTurnsKept == 0) {
        std::erase_if(turnsSeen_, [this](const auto& turn) { return frame_ - turn.second > framesTurnsKept; });
    }
    for (auto key = fleetingKeys_.begin(); key != fleetingKeys_.end();) {
        bool more = false;
        for (auto [entry, last] = textures_.equal_range(*key); entry != last;) {
            const bool goes = entry->second.fleeting && entry->second.lastUse() != frame_;
            more = more || (entry->second.fleeting && !goes);
            entry = goes ? erase(entry) : std::next(entry);
        }
        key = more ? std::next(key) : fleetingKeys_.erase(key);
    }
    if (frame_ >= nextExpiry_) {
        std::uint64_t oldestUse = frame_;
        for (auto entry = textures_.begin(); entry != textures_.end();) {
            const auto lastUse = entry->second.lastUse();
            if (frame_ - lastUse > framesKeptUnused) {
                entry = erase(entry);
            } else {
                oldestUse = std::min(oldestUse, lastUse);
                entry = std::next(entry);
            }
        }
        nextExpiry_ = oldestUse + framesKeptUnused + 1;
    }
    while (bytes_ > budget || textures_.size() > mostTextures) {
        const auto oldest =
            std::ranges::min_element(textures_, {}, [](const auto& entry) { return entry.second.lastUse(); });
        if (oldest->second.lastUse() == frame_) {
            break;
        }
        erase(oldest);
    }
    // What is let go is mostly taken again within moments: a hand's cards, a timer's sweeps, a pop-up opened again.
    std::erase_if(spares_, [this](const Spare& spare) { return frame_ - spare.since > framesSpareKept; });
    spareBytes_ = 0;
    for (const auto& spare : spares_) {
        spareBytes_ += bytesOf({.width = spare.width, .height = spare.height});
    }
    while (spareBytes_ > spareBudget) {
        spareBytes_ -= bytesOf({.width = spares_.front().width, .height = spares_.front().height});
        spares_.erase(spares_.begin());
    }
}

void TextureCache::clear() {
    ++records_;
    textures_.clear();
    posed_.clear();
    keptIn_.clear();
    spares_.clear();
    spareBytes_ = 0;
    turnsSeen_.clear();
    versions_.clear();
    fleetingKeys_.clear();
    nextExpiry_ = 0;
    bytes_ = 0;
}

} // namespace zandrel
