#pragma once

#include "foundation/Text.h"

namespace zandrel {

/// Measures the one font that all labels use.
WidthConfig getConfig(float fontsize);

} // namespace zandrel
