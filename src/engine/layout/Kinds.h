#pragma once

#include "engine/layout/Element.h"

namespace zandrel::layout {

/// Makes the node that the element's tag stands for.
std::shared_ptr<Node> makeNode(Attributes& attributes);
/// Applies the attributes that are peculiar to the node's kind. Its looks are set by then.
void configure(Node& node, Attributes& attributes);

} // namespace zandrel::layout
