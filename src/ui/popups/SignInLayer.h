#pragma once

#include "ui/popups/GuideParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/rewards.
inline constexpr PopupModule<GuideParam> SignInLayer{"SignInLayer"};

} // namespace zandrel::popups
