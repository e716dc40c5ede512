#pragma once

#include "engine/widgets/Panel.h"

// The arithmetic behind Panel.
namespace zandrel::arrangement {

/// The size that the panel's children and padding need, given at most `limit`.
Size measureChildren(const Panel& panel, Size limit);
/// Sizes and places the children inside the panel's present size.
void arrangeChildren(Panel& panel);

/// The size that a node takes by its placement when it has `room` to itself.
Size sizeIn(Node& node, Size room);
/// Sets a size that the layout has worked out, and arranges what the node holds.
void giveSize(Node& node, Size size);

} // namespace zandrel::arrangement
