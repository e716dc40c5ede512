#include "engine/backend/Renderer.h"

#include "engine/scene/Stage.h"

#include <SDL.h>

#include <numbers>

namespace zandrel {
namespace {

/// The textures kept may be as large as this many windows, and never fewer bytes than `leastBudget`.
constexpr float windowsKept = 4.5F;
constexpr std::size_t leastBudget = 24 << 20;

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

} // namespace

void Renderer::render(Stage& stage, bool sharpest) {
    const Size window = stage.windowSize();
    const float scale = stage.pixelsPerUnit();
    worldToPixels_ = {.a = scale, .d = -scale, .ty = window.height};
    clips_ = {{Rect({}, window)}};
    applyClip();
    blank_ = true;
    textures_.beginFrame(scale, sharpest);
    stage.render(*this);
    clearUnlessCovered({});
    textures_.endFrame(std::max(leastBudget, static_cast<std::size_t>(window.width * window.height * 4 * windowsKept)));
    if (textures_.hasBorrowed()) {
        stage.invalidate();
    }
}

void Renderer::clearUnlessCovered(const Rect& opaque) {
    const Rect window = clips_.front().pixels;
    if (std::exchange(blank_, false) && opaque.intersection(clips_.back().pixels) != window) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
}

void Renderer::fill(const Rect& area, Color color, const DrawState& state) {
    const Transform toPixels = worldToPixels_ * state.transform;
    if (toPixels.b != 0 || toPixels.c != 0 || isStencilled()) {
        draw(*makePicture(area.size(), BoxStyle{.fill = color}), area, state, {});
        return;
    }
    const Rect pixels = snapped(toPixels.apply(area)).intersection(clips_.back().pixels);
    const DrawState tinted{.color = color * state.color, .opacity = state.opacity};
    const Uint8 alpha = alphaOf(tinted);
    if (!isFinite(toPixels, area.size()) || pixels.isEmpty() || alpha == 0) {
        return;
    }
    clearUnlessCovered(alpha == 255 ? pixels : Rect());
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, tinted.color.r, tinted.color.g, tinted.color.b, alpha);
    const SDL_Rect target = toSdl(pixels);
    SDL_RenderFillRect(renderer_, &target);
}

void Renderer::draw(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) {
    Transform toPixels = worldToPixels_ * state.transform * Transform::of(area.origin());
    const Rect reach = toPixels.apply(Rect({}, area.size()).grown(picture.bleed()));
    if (area.isEmpty() || !isFinite(toPixels, area.size()) || !reach.intersects(clips_.back().pixels) ||
        options.sweep == 0) {
        return;
    }
    if (const auto color = flatColorOf(picture, options);
        color && toPixels.b == 0 && toPixels.c == 0 && !isStencilled()) {
        fill(area, *color, state);
        return;
    }
    Drawing drawing{picture, area.size(), options};
    if (state.transform.a * state.transform.d < state.transform.b * state.transform.c) {
        toPixels = toPixels * Transform{.a = -1, .tx = area.width};
        drawing.options.flipX = !options.flipX;
    }
    const Pose pose = poseOf(toPixels);
    constexpr float leastPixels = 0.5F;
    if (pose.scale.x * area.width < leastPixels || pose.scale.y * area.height < leastPixels) {
        return;
    }
    drawing.stencils = stencilsFor(toPixels);
    copy(textures_.textureFor(drawing, pose), pose, toPixels.apply(Vec2(0, area.height)), state);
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

void Renderer::copy(const TextureCache::Texture& texture, const Pose& pose, Vec2 corner, const DrawState& state) {
    SDL_Texture* handle = texture.handle.get();
    const Raster& raster = texture.raster;
    const Uint8 alpha = alphaOf(state);
    const bool exact = texture.pose == pose;
    const bool solid = texture.opaque && alpha == 255 && (exact || pose.degrees == 0);
    SDL_SetTextureBlendMode(handle, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(handle, state.color.r, state.color.g, state.color.b);
    SDL_SetTextureAlphaMod(handle, alpha);

    const Rect pixels(raster.offset, Size(raster.width, raster.height));
    if (exact) {
        const Rect placed(Vec2(std::round(corner.x), std::round(corner.y)) + raster.offset, pixels.size());
        clearUnlessCovered(solid ? placed : Rect());
        const SDL_Rect target = toSdl(placed);
        SDL_RenderCopy(renderer_, handle, nullptr, &target);
        return;
    }
    clearUnlessCovered({});
    const Vec2 stretch(pose.scale.x / raster.scale.x, pose.scale.y / raster.scale.y);
    const Size size(pixels.width * stretch.x, pixels.height * stretch.y);
    const Vec2 center = Transform::of(corner, stretch, -pose.degrees).apply(pixels.center());
    const Rect placed = snapped({center - size.center(), size});
    const SDL_FRect target{placed.x, placed.y, placed.width, placed.height};
    SDL_RenderCopyExF(renderer_, handle, nullptr, &target, pose.degrees, nullptr, SDL_FLIP_NONE);
}

bool Renderer::isStencilled() const {
    return std::ranges::any_of(clips_, [](const Clip& clip) { return clip.stencil.has_value(); });
}

void Renderer::pushClip(const Rect& area, const Transform& transform) {
    const Transform toPixels = worldToPixels_ * transform;
    const Rect pixels = isFinite(toPixels, area.size()) ? snapped(toPixels.apply(area)) : Rect();
    clips_.push_back({pixels.intersection(clips_.back().pixels)});
    applyClip();
}

void Renderer::pushStencil(PicturePtr stencil, const Rect& area, const Transform& transform) {
    pushClip(area.grown(1), transform);
    clips_.back().stencil = {std::move(stencil), area.size(),
                             worldToPixels_ * transform * Transform::of(area.origin())};
}

void Renderer::popClip() {
    clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    const SDL_Rect clip = toSdl(clips_.back().pixels);
    SDL_RenderSetClipRect(renderer_, clips_.size() > 1 ? &clip : nullptr);
}

} // namespace zandrel
