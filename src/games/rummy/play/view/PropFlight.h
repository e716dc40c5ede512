#pragma once

#include "engine/scene/Node.h"

namespace zandrel::rummy {

/// Flies a prop over `layer` and plays its animation where it lands. An unknown prop shows nothing.
/// A prop that takes aim is mirrored `atRightSeat`, so that it stands on the table and not beside it.
void flyProp(Node& layer, int propId, Vec2 from, Vec2 to, bool atRightSeat);

} // namespace zandrel::rummy
