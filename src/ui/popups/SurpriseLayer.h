#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/wallet.
inline constexpr PopupModule<> SurpriseLayer{"SurpriseLayer"};

} // namespace zandrel::popups
