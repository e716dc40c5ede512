#pragma once

#include "engine/scene/Node.h"
#include "engine/widgets/Placement.h"

// What the arrangement must know of each kind of node.
namespace zandrel::arrangement {

/// The sides of a node that are settled before its content is asked.
struct Extents {
    std::optional<float> width;
    std::optional<float> height;
};

/// Texts wrap or shrink to stay within the limit, and pictures keep their shape.
Size contentSize(Node& node, Size limit, const Extents& known);

/// The size that was last set, by the layout or by code. For a label that is its box, which may leave a side free.
Size assignedSize(const Node& node, const Placement& placement);
void assignSize(Node& node, Placement& placement, Size size);

} // namespace zandrel::arrangement
