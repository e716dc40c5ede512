#pragma once

#include "engine/backend/TextureCache.h"

namespace zandrel {

/// Draws the stage with an SDL renderer, which must outlive it.
class Renderer final : private Canvas {
public:
    Renderer(SDL_Renderer* renderer, Painter& painter) : renderer_(renderer), textures_(renderer, painter) {}

    /// Leaves the stage dirty when one more frame would be sharper. `sharpest` takes no such shortcut.
    void render(Stage& stage, bool sharpest = false);

    TextureCache& textures() { return textures_; }

private:
    struct Clip {
        Rect pixels; ///< Counted from the top, and within every outer clip.
        /// Its transform leads to pixels.
        std::optional<Stencil> stencil;
    };

    void fill(const Rect& area, Color color, const DrawState& state) override;
    void draw(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) override;
    void pushClip(const Rect& area, const Transform& transform) override;
    void pushStencil(PicturePtr stencil, const Rect& area, const Transform& transform) override;
    void popClip() override;

    void applyClip();
    [[nodiscard]] bool isStencilled() const;
    void clearUnlessCovered(const Rect& opaque);
    [[nodiscard]] std::vector<Stencil> stencilsFor(const Transform& toPixels) const;
    void copy(const TextureCache::Texture& texture, const Pose& pose, Vec2 corner, const DrawState& state);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    Transform worldToPixels_;
    /// The first is the whole window.
    std::vector<Clip> clips_;
    bool blank_ = true;
};

} // namespace zandrel
