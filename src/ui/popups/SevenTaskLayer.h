#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/rewards.
/// The seven-day task gift, which no module of the lobby opens.
inline constexpr PopupModule<> SevenTaskLayer{"SevenTaskLayer"};

} // namespace zandrel::popups
