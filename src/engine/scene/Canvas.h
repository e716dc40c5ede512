#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Picture.h"

namespace zandrel {

/// How far the pose of a picture may stray from the one it is drawn in while the loop that moves it goes round: the
/// turns, in degrees clockwise, added to its own, and the factors of its scale. A canvas may make what the loop's
/// poses show ahead from it.
struct Sway {
    float leastTurn = 0;
    float mostTurn = 0;
    float leastScale = 1;
    float mostScale = 1;
    /// It never rests while the loop goes on, as a particle in flight: a pose met in two frames running is no rest.
    bool restless = false;

    [[nodiscard]] bool any() const { return leastTurn < mostTurn || leastScale < mostScale; }
};

struct DrawOptions {
    bool grey = false;
    bool flipX = false;
    bool flipY = false;
    /// The share of a turn that shows, clockwise from twelve o'clock; anticlockwise when negative.
    float sweep = 1;
    /// Nothing for a picture that no loop moves. It changes no pixel.
    Sway sway;
};

/// What nodes draw on. Areas are in the coordinates that the given transform takes to the world.
class Canvas {
public:
    virtual ~Canvas() = default;

    void fill(const Rect& area, Color color, const DrawState& state) {
        reached_ = reached_.united(state.transform.apply(area));
        paint(area, color, state);
    }
    void draw(const Picture& picture, const Rect& area, const DrawState& state, const DrawOptions& options) {
        reached_ = reached_.united(state.transform.apply(area.grown(picture.bleed())));
        paint(picture, area, state, options);
    }

    /// Until the matching popClip, nothing shows outside the upright rectangle around `area`.
    virtual void pushClip(const Rect& area, const Transform& transform) = 0;
    /// Until the matching popClip, things show only as far as `stencil` is opaque.
    virtual void pushStencil(PicturePtr stencil, const Rect& area, const Transform& transform) = 0;
    virtual void popClip() = 0;

    /// Draws a still layer (Node::setStill). A canvas that keeps pictures may copy one it made before.
    virtual void drawStill(Node& layer, const DrawState& parent) { layer.visit(*this, parent); }
    /// Whether a subtree that last reached this rectangle of the world, and has not changed since, can be passed by:
    /// nothing of it would show. Where it reached still counts as reached.
    [[nodiscard]] virtual bool passesBy(const Rect& /*reach*/) const { return false; }
    /// For a canvas that keeps what its walks meet: stands for a walk of a subtree that has not changed since the
    /// canvas last walked it, in the same state, with what that walk met, and tells whether it did. Where the subtree
    /// reached still counts as reached.
    virtual bool repeats(Node& /*node*/, const DrawState& /*parent*/) { return false; }
    /// Before a walk of a subtree: what `walked` is given after it.
    virtual std::size_t walking(Node& /*node*/) { return 0; }
    virtual void walked(Node& /*node*/, const DrawState& /*parent*/, std::size_t /*mark*/) {}

    /// Starts over what draws have reached, and gives what they had reached before.
    Rect restartReach() { return std::exchange(reached_, {}); }
    /// Gives the world's rectangle that draws have reached since restartReach, and adds `before` to it.
    Rect resumeReach(const Rect& before) {
        const Rect reached = reached_;
        reached_ = before.united(reached);
        return reached;
    }

protected:
    /// For a canvas that copies a still layer in place of drawing it: what the layer reached when it was drawn.
    void reachAlso(const Rect& world) { reached_ = reached_.united(world); }

    virtual void paint(const Rect& area, Color color, const DrawState& state) = 0;
    virtual void paint(const Picture& picture, const Rect& area, const DrawState& state,
                       const DrawOptions& options) = 0;

private:
    Rect reached_;
};

struct TextMetrics {
    Size size;
    int lines = 1;
    bool cut = false; ///< It ends in an ellipsis.
};

/// What the scene must know of fonts and picture files. The backend installs it as a service.
class Measurer {
public:
    virtual ~Measurer() = default;

    virtual TextMetrics measure(const TextBlock& text) = 0;
    /// Nothing when the file is no picture.
    virtual std::optional<Size> imageSize(const ImageFile& file) = 0;
    virtual bool hasIcon(const std::string& name) = 0;
};

inline Measurer& measurer() {
    return runtime().get<Measurer>();
}

} // namespace zandrel
