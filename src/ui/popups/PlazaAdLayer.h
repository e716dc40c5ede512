#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/older.
inline constexpr PopupModule<> PlazaAdLayer{"PlazaAdLayer"};

} // namespace zandrel::popups
