#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Not in this build.
inline constexpr PopupModule<> ComponentShareLayer{"ComponentShareLayer"};

} // namespace zandrel::popups
