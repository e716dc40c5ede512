#pragma once

#include "engine/layout/Element.h"

namespace zandrel::layout {

Placement readPlacement(Attributes& attributes);
/// `base` changed by the attributes.
Flow readFlow(Attributes& attributes, Flow base);
std::optional<Align> readAlign(Attributes& attributes, std::string_view name);

} // namespace zandrel::layout
