#pragma once

#include "ui/popups/AfterCloseParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Not in this build.
inline constexpr PopupModule<AfterCloseParam> RechargeActivityLayer{"RechargeActivityLayer"};

} // namespace zandrel::popups
