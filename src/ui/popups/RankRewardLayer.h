#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct RankRewardParam;

namespace popups {

/// Brought by features/rewards.
inline constexpr PopupModule<RankRewardParam> RankRewardLayer{"RankRewardLayer"};

} // namespace popups
} // namespace zandrel
