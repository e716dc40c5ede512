#pragma once

#include "ui/popups/AfterCloseParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/older.
inline constexpr PopupModule<AfterCloseParam> RechargeActivityLayer{"RechargeActivityLayer"};

} // namespace zandrel::popups
