#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/cash.
inline constexpr PopupModule<> CashoutTipLayer{"CashoutTipLayer"};
} // namespace popups
} // namespace zandrel
