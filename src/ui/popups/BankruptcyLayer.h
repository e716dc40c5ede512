#pragma once

#include "ui/popups/AfterCloseParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/cash.
inline constexpr PopupModule<AfterCloseParam> BankruptcyLayer{"BankruptcyLayer"};
} // namespace popups
} // namespace zandrel
