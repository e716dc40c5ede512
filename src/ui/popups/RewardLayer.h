#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct RewardEntry;

namespace popups {

/// Brought by features/rewards.
inline constexpr PopupModule<RewardEntry> RewardLayer{"RewardLayer"};

} // namespace popups
} // namespace zandrel
