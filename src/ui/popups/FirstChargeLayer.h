#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/cash.
inline constexpr PopupModule<> FirstChargeLayer{"FirstChargeLayer"};

} // namespace zandrel::popups
