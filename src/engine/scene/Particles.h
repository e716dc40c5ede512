#pragma once

#include "engine/scene/Canvas.h"

namespace zandrel {

class Json;

/// A particle system, which starts at once (docs/resources.md).
class Particles : public Node {
public:
    /// Reads the ".json" file beside `name`. A missing or faulty one is reported and emits nothing.
    explicit Particles(std::string_view name);

    void start();
    /// Emits no more; the particles in flight live on.
    void stop() { emitting_ = false; }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
    /// Removes the node when it has stopped and its last particle has gone.
    void setRemoveWhenDone(bool remove) { removeWhenDone_ = remove; }

protected:
    void ctor() override { start(); }
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    struct Range {
        float low = 0;
        float high = 0;
    };
    struct Recipe {
        std::vector<PicturePtr> pictures;
        std::vector<Color> colors;
        float rate = 0;
        int burst = 0;
        std::optional<double> duration;
        Range life, speed, angle, size, spin;
        float endScale = 1;
        Vec2 area, gravity;
    };
    struct Particle {
        const Picture* picture = nullptr;
        Color color;
        Vec2 origin; ///< The node's position at its birth: a moving emitter leaves a trail.
        Vec2 offset, velocity;
        float age = 0, life = 0, size = 0, spin = 0;
    };

    static Recipe readRecipe(const Json& json);
    /// As far as the recipe lets particles fly from where they leave.
    [[nodiscard]] static Rect flightOf(const Recipe& recipe);
    float pick(Range range);
    void emit(int count);
    void advance(double dt);

    Recipe recipe_;
    /// Its own, so that decoration does not change what a seed gives the rest of the program.
    Random random_{1};
    std::vector<Particle> particles_;
    /// From where particles leave: as far as they may fly.
    Rect flight_;
    double elapsed_ = 0;
    double owed_ = 0;
    bool emitting_ = false;
    bool removeWhenDone_ = false;
};

} // namespace zandrel
