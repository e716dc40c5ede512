#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/rewards.
inline constexpr PopupModule<> TomorrowBonusLayer{"TomorrowBonusLayer"};
} // namespace popups
} // namespace zandrel
