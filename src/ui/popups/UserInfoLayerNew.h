#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/wallet.
inline constexpr PopupModule<> UserInfoLayerNew{"UserInfoLayerNew"};
} // namespace popups
} // namespace zandrel
