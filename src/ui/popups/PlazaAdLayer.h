#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Not in this build.
inline constexpr PopupModule<> PlazaAdLayer{"PlazaAdLayer"};
} // namespace popups
} // namespace zandrel
