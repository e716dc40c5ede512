#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by login.
inline constexpr PopupModule<> VerifyPhoneLayer{"VerifyPhoneLayer"};

} // namespace zandrel::popups
