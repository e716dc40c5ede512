#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/replay.
inline constexpr PopupModule<> VideoMarkListLayer{"VideoMarkListLayer"};

} // namespace zandrel::popups
