#include "tools/gallery/Inspection.h"

#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Panel.h"

namespace zandrel::gallery {
namespace {

constexpr float tolerance = 2;

/// The letters, without the spacing above the first line and below the last.
Rect inkOf(const Label& label) {
    const Size text = label.textSize();
    const float spacing = label.style().size * (label.style().lineHeight - 1);
    const float share = label.hAlign() == HAlign::Left ? 0 : label.hAlign() == HAlign::Center ? 0.5f : 1;
    const float height = std::min(label.height(), text.height - spacing);
    return {(label.width() - text.width) * share, (label.height() - height) / 2, text.width, height};
}

bool holds(Size size, const Rect& inner) {
    const Rect outer = Rect({}, size).grown(tolerance);
    return outer.contains(inner.origin()) && outer.contains({inner.right(), inner.top()});
}

/// Whether the parent chose the node's place, so that the node belongs inside it.
bool isLinedUp(const Node& node) {
    const auto* placement = node.attachment<Placement>();
    return placement && placement->docks && !placement->isPinned() && placement->x.shift == 0 &&
           placement->y.shift == 0 && node.position() == placement->givenPosition && node.scale() == Vec2(1, 1) &&
           node.rotation() == 0 && dynamic_cast<const Panel*>(node.parent()) && !node.parent()->size().isEmpty();
}

bool isClipped(const Node& node) {
    constexpr Vec2 farAway{-1e6, -1e6};
    return node.parent() && (!node.parent()->showsChildrenAt(farAway) || isClipped(*node.parent()));
}

std::optional<std::string> faultOf(const Label& label) {
    if (label.overflows()) {
        return "does not fit its box";
    }
    Rect ink = inkOf(label);
    for (const Node* node = &label; isLinedUp(*node); node = node->parent()) {
        ink = node->transformToParent().apply(ink);
        if (!holds(node->parent()->size(), ink)) {
            return "spills out of " + node->parent()->path();
        }
    }
    if (!isClipped(label) && !holds(stage().visibleSize(), label.transformToWorld().apply(inkOf(label)))) {
        return "leaves the screen";
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> inspectTexts(Node& root) {
    std::vector<std::string> faults;
    root.forEachNode([&](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (label && label->isShown() && !label->text().empty()) {
            if (const auto fault = faultOf(*label)) {
                faults.push_back(fmt::format("\"{}\" ({}) {}", label->text(), label->path(), *fault));
            }
        }
    });
    return faults;
}

} // namespace zandrel::gallery
