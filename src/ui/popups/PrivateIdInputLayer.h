#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Not in this build.
inline constexpr PopupModule<> PrivateIdInputLayer{"PrivateIdInputLayer"};
} // namespace popups
} // namespace zandrel
