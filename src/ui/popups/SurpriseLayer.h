#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/cash.
inline constexpr PopupModule<> SurpriseLayer{"SurpriseLayer"};

} // namespace zandrel::popups
