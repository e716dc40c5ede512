#pragma once

#include "engine/layout/Element.h"

namespace zandrel::layout {

/// Applies the attributes that change how a node looks but not where it is, with their forms for the states of a
/// widget ("selected:fill").
void applyLooks(Node& node, Attributes& attributes);

} // namespace zandrel::layout
