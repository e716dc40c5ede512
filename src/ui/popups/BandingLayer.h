#pragma once

#include "ui/popups/BandingParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/wallet.
inline constexpr PopupModule<BandingParam> BandingLayer{"BandingLayer"};

} // namespace zandrel::popups
