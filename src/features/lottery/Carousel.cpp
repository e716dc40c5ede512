/*
 * Turns three panels by rotating an array whose index is the panel's place, with index 1 in the
 * middle. The constructor puts the panels in place at once; a turn reorders the array first and
 * then glides each panel to its new place. Every glide ends in settle, so both ways reach the same
 * final state.
 */
#include "features/lottery/Carousel.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace zandrel::lottery {
namespace {

constexpr std::size_t middle = 1;
constexpr float spacing = 390;
constexpr double turnSeconds = 0.2;
constexpr int turning = 1;

struct Look {
    float scale;
    int zOrder;
    int maskOpacity;
};

Look lookAt(std::size_t place) {
    return place == middle ? Look{1, 100, 0} : Look{0.8F, 90, 153};
}

Vec2 positionAt(const Node& panel, std::size_t place) {
    const Size area = panel.parent()->size();
    // The places become floats before the subtraction, because 0 - 1 in std::size_t would wrap.
    // Place 0 lies 390 left of the centre.
    return {area.width / 2 + spacing * (static_cast<float>(place) - static_cast<float>(middle)), area.height / 2};
}

void settle(Node& panel, std::size_t place) {
    const Look look = lookAt(place);
    panel.setPosition(positionAt(panel, place));
    panel.setScale(look.scale);
    panel.setZOrder(look.zOrder);
    panel.require("mask")->setOpacity(look.maskOpacity);
    panel.require("mask")->setVisible(place != middle);
}

void glide(Node& panel, std::size_t place) {
    const Look look = lookAt(place);
    panel.setZOrder(look.zOrder);
    // The mask must be visible for its fade to show, even on the panel bound for the middle;
    // settle hides it there afterwards.
    panel.require("mask")->setVisible(true);
    panel.require("mask")->runAction(act::fadeTo(turnSeconds, look.maskOpacity));
    panel.runAction(act::sequence({act::spawn({act::moveTo(turnSeconds, positionAt(panel, place)),
                                               act::scaleTo(turnSeconds, look.scale)}),
                                   act::call([&panel, place] { settle(panel, place); })}),
                    turning);
}

} // namespace

Carousel::Carousel(std::array<Node*, 3> panels) : panels_(panels) {
    for (std::size_t place = 0; place < panels_.size(); ++place) {
        settle(*panels_[place], place);
    }
}

void Carousel::scrollPanel(Side side) {
    // All three glides start together and last equally long, so checking one panel is enough.
    if (panels_[middle]->hasAction(turning)) {
        return;
    }
    // From A, B, C, Left gives C, A, B and Right gives B, C, A.
    std::rotate(panels_.begin(), side == Side::Left ? panels_.end() - 1 : panels_.begin() + 1, panels_.end());
    for (std::size_t place = 0; place < panels_.size(); ++place) {
        glide(*panels_[place], place);
    }
}

} // namespace zandrel::lottery
