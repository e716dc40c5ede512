#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/wallet.
inline constexpr PopupModule<> SupportLayer{"SupportLayer"};
} // namespace popups
} // namespace zandrel
