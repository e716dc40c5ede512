#pragma once

#include "ui/popups/AfterCloseParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/cash.
inline constexpr PopupModule<AfterCloseParam> BankruptcyLayer{"BankruptcyLayer"};

} // namespace zandrel::popups
