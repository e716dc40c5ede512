/*
 * Reads the running scene the way it is drawn. The tree is flattened into drawing order, which
 * other code uses to tell what lies in front. Separate checks decide whether a point is clipped or
 * outside the window, and whether a node has anything to see. The description walks the same tree
 * and marks what is disabled, selected or out of sight.
 */
#include "tools/drive/Screen.h"

#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/RichText.h"

namespace zandrel::drive {
namespace {

// An invisible node hides everything below it. Children with a negative z-order are drawn before
// their parent and the others after it, so children at -1, 0 and 2 give: -1, the parent, 0, 2.
// This relies on children() being sorted by z-order.
void collectShown(Node& node, std::vector<Node*>& nodes) {
    if (!node.isVisible()) {
        return;
    }
    const auto children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child) {
        collectShown(**child, nodes);
    }
    nodes.push_back(&node);
    for (; child != children.end(); ++child) {
        collectShown(**child, nodes);
    }
}

bool hasVanished(const Node& node) {
    return node.opacity() == 0 || node.scale().x == 0 || node.scale().y == 0;
}

void describeNode(const Node& node, int depth, bool detailed, std::string& text) {
    if (!node.isVisible()) {
        return;
    }
    const auto words = textOf(node);
    // A node with neither name nor text gets no line, and its children stay at the depth of its
    // parent. The depth grows only when a line is written.
    if (!node.name().empty() || !words.value_or("").empty()) {
        const auto* widget = dynamic_cast<const Widget*>(&node);
        const auto box = node.worldBox();
        text += std::string(2 * ++depth, ' ') + node.name();
        text += words ? fmt::format("{}{:?}", node.name().empty() ? "" : " ", *words) : "";
        text += widget && !widget->isEnabled() ? " (disabled)" : "";
        text += widget && widget->isSelected() ? " (selected)" : "";
        text += isOnScreen(node) ? "" : " (out of sight)";
        text += detailed ? fmt::format("  @{:.0f},{:.0f} {:.0f}x{:.0f}\n", box.center().x, box.center().y,
                                       box.size().width, box.size().height)
                         : "\n";
    }
    // The text stands for the whole node, so nothing below a label or rich text is listed.
    if (!words) {
        for (const auto* child : node.children()) {
            describeNode(*child, depth, detailed, text);
        }
    }
}

} // namespace

std::vector<Node*> shownNodes(Node& root) {
    std::vector<Node*> nodes;
    collectShown(root, nodes);
    return nodes;
}

std::optional<std::string> textOf(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        return label->shownText();
    }
    const auto* rich = dynamic_cast<const RichText*>(&node);
    // No value means that the node is not a text at all, which differs from an empty text.
    return rich ? std::optional(rich->plainText()) : std::nullopt;
}

bool isExposedAt(const Node& node, Vec2 world) {
    for (const auto* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (!ancestor->showsChildrenAt(world)) {
            return false;
        }
    }
    // The edges of the window count as inside.
    const auto window = stage().visibleSize();
    return world.x >= 0 && world.y >= 0 && world.x <= window.width && world.y <= window.height;
}

bool isOnScreen(const Node& node) {
    // An ancestor that is fully transparent or scaled to zero takes the node with it, so the whole
    // chain is checked.
    for (const auto* link = &node; link; link = link->parent()) {
        if (hasVanished(*link)) {
            return false;
        }
    }
    const auto exposedAtShare = [&](Vec2 share) {
        return isExposedAt(node, node.toWorld({node.width() * share.x, node.height() * share.y}));
    };
    // The centre and four points 5 percent in from the corners stand for the whole node. At 200 by
    // 100 the first corner point is 10,5. One exposed point is enough, but a sliver narrower than
    // 5 percent does not count.
    constexpr std::array<Vec2, 5> shares{
        {{0.5f, 0.5f}, {0.05f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.05f}, {0.95f, 0.95f}}};
    return node.isShown() && std::ranges::any_of(shares, exposedAtShare);
}

std::string describeScreen(bool detailed) {
    std::string text;
    // Without a running scene the description is empty.
    if (const auto* scene = stage().runningScene()) {
        describeNode(*scene, 0, detailed, text);
    }
    return text;
}

} // namespace zandrel::drive
