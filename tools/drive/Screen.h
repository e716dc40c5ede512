#pragma once

#include "engine/scene/Node.h"

// The running scene as a player sees it.
namespace zandrel::drive {

/// The shown nodes in and below `root`, in drawing order.
std::vector<Node*> shownNodes(Node& root);
/// What a label or a rich text reads.
std::optional<std::string> textOf(const Node& node);
/// Whether that point lies in the window and no ancestor of `node` clips it away.
bool isExposedAt(const Node& node, Vec2 world);
/// Shown, not faded or scaled to nothing, and at least partly in view. What is in front of it does not count.
bool isOnScreen(const Node& node);

/// The names and texts on the screen as an indented tree; `detailed` adds each node's box in the world.
std::string describeScreen(bool detailed = false);

} // namespace zandrel::drive
