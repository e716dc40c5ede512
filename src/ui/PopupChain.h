#pragma once

#include "foundation/ConstantTypes.h"

namespace zandrel {

/// Runs the step that a pop-up chain has stored to follow `popup`, if there is one, and forgets it.
void continueChainAfter(yl::POP_LAYER popup);

} // namespace zandrel
