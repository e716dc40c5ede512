#pragma once

#include "engine/scene/Sprite.h"

namespace zandrel {

/// A sprite of which only a share shows. It starts as a radial one at 0 %.
class Progress : public Sprite {
public:
    /// Radial grows clockwise from twelve o'clock, Bar from the left, Column from the bottom.
    enum class Kind { Radial, Bar, Column };

    using Sprite::Sprite;

    void setKind(Kind kind);
    /// Grows the other way.
    void setReversed(bool reversed);
    [[nodiscard]] bool isReversed() const { return reversed_; }
    /// Kept within 0 and 100.
    void setPercent(float percent);
    [[nodiscard]] float percent() const { return percent_; }

protected:
    void ctor() override { showPercent(); }
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    void showPercent();

    Kind kind_ = Kind::Radial;
    bool reversed_ = false;
    float percent_ = 0;
};

namespace act {

/// For a Progress node.
Action progressTo(double seconds, float percent);

} // namespace act
} // namespace zandrel
