#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/service.
inline constexpr PopupModule<> ShopAssistLayer{"ShopAssistLayer"};

} // namespace zandrel::popups
