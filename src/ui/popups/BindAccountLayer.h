#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/referral.
inline constexpr PopupModule<> BindAccountLayer{"BindAccountLayer"};

} // namespace zandrel::popups
