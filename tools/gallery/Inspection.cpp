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

bool cutsOffChildren(const Node& node) {
    constexpr Vec2 farAway{-1e6, -1e6};
    return !node.showsChildrenAt(farAway);
}

/// Cut at the top or the bottom, a text shows that the list goes on; cut at a side, its words are cut in two and read
/// as others.
bool cutsAcross(const Rect& window, const Rect& ink) {
    return ink.x < window.x - tolerance || ink.right() > window.right() + tolerance;
}

/// A marquee's text, which passes the edge of its window on its way through.
bool isMovingIn(const Node& text, const Node& window) {
    for (const Node* node = &text; node != &window; node = node->parent()) {
        if (node->actionCount() > 0) {
            return true;
        }
    }
    return false;
}

/// Less than this of a text showing through a window is none of it.
bool showsThrough(const Rect& window, const Rect& ink) {
    const Rect shown = window.intersection(ink);
    return shown.width > tolerance && shown.height > tolerance;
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
    // A list or a frame that cuts off what it holds may hide a text whole, as a list hides what it has scrolled out
    // of view; what it shows of one must be readable.
    const Rect onScreen = label.transformToWorld().apply(inkOf(label));
    std::vector<const Node*> windows;
    for (const Node* node = label.parent(); node; node = node->parent()) {
        if (cutsOffChildren(*node)) {
            if (!showsThrough(node->worldBox(), onScreen)) {
                return std::nullopt;
            }
            windows.push_back(node);
        }
    }
    for (const Node* window : windows) {
        if (cutsAcross(window->worldBox(), onScreen) && !isMovingIn(label, *window)) {
            return "is cut off at a side of " + window->path();
        }
    }
    if (!holds(stage().visibleSize(), onScreen)) {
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
