#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/service.
inline constexpr PopupModule<> ServiceLayer{"ServiceLayer"};
} // namespace popups
} // namespace zandrel
