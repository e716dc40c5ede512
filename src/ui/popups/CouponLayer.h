#pragma once

#include "ui/popups/GuideParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Not in this build.
inline constexpr PopupModule<GuideParam> CouponLayer{"CouponLayer"};

} // namespace zandrel::popups
