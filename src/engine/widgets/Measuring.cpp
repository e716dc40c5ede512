/*
 * Answers the layout's questions about size for panels, labels and sprites, and sets the sizes it
 * decides on. Labels are handled through their box, where a side of 0 is free to follow the text,
 * while other nodes have a plain size. What is assigned is also recorded in the Placement, so that
 * a later comparison can tell a change made by code.
 */
#include "engine/widgets/Measuring.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Panel.h"

namespace zandrel::arrangement {
namespace {

Size textSize(const Label& label, float maxWidth) {
    const Size natural = label.measure();
    if (natural.width <= maxWidth || label.overflow() == Overflow::Visible) {
        return natural;
    }
    // Kept above 0, which in a label's box would mean a free side.
    const float width = std::max(1.f, maxWidth);
    // Wrapping adds lines and so needs measuring again; otherwise the height of the unbroken text
    // is kept.
    return {width, label.overflow() == Overflow::Wrap ? label.measure(width).height : natural.height};
}

Size pictureSize(const Sprite& sprite, const Extents& known) {
    const Size natural = sprite.picture() ? sprite.picture()->size() : Size();
    // An empty picture has no shape to keep and would divide by zero below.
    if (natural.isEmpty() || (!known.width && !known.height)) {
        return natural;
    }
    // The width decides if both sides are known: a 200 by 100 picture with a known width of 50
    // becomes 50 by 25.
    return natural * (known.width ? *known.width / natural.width : *known.height / natural.height);
}

/// A side that merely fits the text stays free, so that the label's size follows a new text at once.
Size boxFor(const Label& label, const Placement& placement, Size size) {
    const auto isFree = [](const AxisPlacement& wish) {
        // A side pinned at both ends is stretched by its parent, so it is not free even with a
        // content length.
        return wish.length.unit == Length::Unit::Content && !(wish.low && wish.high);
    };
    const bool freeWidth = isFree(placement.x) && size.width == label.measure().width;
    // Measured at the assigned width, since a wrapped text's height depends on it.
    const bool freeHeight = isFree(placement.y) && size.height == textSize(label, size.width).height;
    return {freeWidth ? 0 : std::max(1.f, size.width), freeHeight ? 0 : size.height};
}

} // namespace

Size contentSize(Node& node, Size limit, const Extents& known) {
    if (auto* panel = dynamic_cast<Panel*>(&node)) {
        return panel->preferredSize(limit);
    }
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        return textSize(*label, limit.width);
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        return pictureSize(*sprite, known);
    }
    return {};
}

Size assignedSize(const Node& node, const Placement& placement) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        return label->box();
    }
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    // A sprite exactly as large as its picture counts as not resized by code, so the last given
    // size is reported in place of its own.
    const bool followsPicture = sprite && sprite->picture() && sprite->picture()->size() == node.size();
    return followsPicture ? placement.givenSize : node.size();
}

void assignSize(Node& node, Placement& placement, Size size) {
    if (auto* label = dynamic_cast<Label*>(&node)) {
        placement.givenSize = boxFor(*label, placement, size);
        label->setBox(placement.givenSize);
    } else {
        // Recorded before setSize, so that a Panel's onSizeChanged finds its size equal to the
        // given one and does not invalidate its parents.
        placement.givenSize = size;
        node.setSize(size);
    }
}

} // namespace zandrel::arrangement
