#pragma once

#include "ui/popups/PopupModule.h"
#include "ui/popups/TargetShareParam.h"

namespace zandrel::popups {

/// Not in this build.
inline constexpr PopupModule<TargetShareParam> TargetShareLayer{"TargetShareLayer"};

} // namespace zandrel::popups
