#pragma once

#include "ui/popups/GuideParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/older.
inline constexpr PopupModule<GuideParam> CouponLayer{"CouponLayer"};

} // namespace zandrel::popups
