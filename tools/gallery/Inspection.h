#pragma once

#include "engine/scene/Node.h"

namespace zandrel::gallery {

/// One line for each shown text that is cut, or leaves its own box, the container that lines it up, or the screen, or
/// that a node which cuts off its children, such as a list, cuts at a side. What such a node hides whole, as a list
/// hides what it has scrolled out of view, is neither cut nor off the screen.
std::vector<std::string> inspectTexts(Node& root);

} // namespace zandrel::gallery
