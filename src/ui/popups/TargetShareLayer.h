#pragma once

#include "ui/popups/PopupModule.h"
#include "ui/popups/TargetShareParam.h"

namespace zandrel::popups {

/// Brought by features/referral.
inline constexpr PopupModule<TargetShareParam> TargetShareLayer{"TargetShareLayer"};

} // namespace zandrel::popups
