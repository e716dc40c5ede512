#pragma once

#include "engine/scene/Canvas.h"

namespace zandrel {

/// A plain rectangle of the node's colour and opacity. Its children do not fade with it.
class ColorLayer : public Node {
public:
    /// As large as the visible area, and it follows the window. The colour's alpha becomes the opacity.
    explicit ColorLayer(Color color = colors::transparent);
    ColorLayer(Color color, Size size);

protected:
    void draw(Canvas& canvas, const DrawState& state) override;
    void onSizeChanged() override { windowResized_ = {}; }

private:
    void coverWindow();

    Subscription windowResized_;
};

/// A rounded rectangle, pill or circle: what panels and buttons are made of. It is anchored at its centre.
class Box : public Node {
public:
    explicit Box(const BoxStyle& style = {}, Size size = {});

    [[nodiscard]] const BoxStyle& style() const { return style_; }
    void setStyle(const BoxStyle& style);
    void setFill(Paint fill);
    void setGrey(bool grey);

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    BoxStyle style_;
    PicturePtr picture_;
    bool grey_ = false;
};

} // namespace zandrel
