#pragma once

#include "engine/scene/Node.h"

namespace zandrel::rummy::arrange {

/// The face of one of the auto-arranger's cards, anchored at its centre. `code` is that card's, not a table byte.
std::shared_ptr<Node> createSprite(std::uint8_t code, bool wild);

/// Marks a face as wild.
void addWildTag(Node& face);

} // namespace zandrel::rummy::arrange
