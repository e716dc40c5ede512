#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Not in this build.
inline constexpr PopupModule<> ComponentShareLayer{"ComponentShareLayer"};
} // namespace popups
} // namespace zandrel
