#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/cash.
inline constexpr PopupModule<> VIPGiftLayer{"VIPGiftLayer"};

} // namespace zandrel::popups
