#pragma once

#include "engine/scene/Node.h"

namespace zandrel::gallery {

/// One line for each shown text that is cut, or leaves its own box, the container that lines it up, or the screen.
/// What a list has scrolled out of view is not off the screen.
std::vector<std::string> inspectTexts(Node& root);

} // namespace zandrel::gallery
