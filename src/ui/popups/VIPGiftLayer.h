#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/cash.
inline constexpr PopupModule<> VIPGiftLayer{"VIPGiftLayer"};
} // namespace popups
} // namespace zandrel
