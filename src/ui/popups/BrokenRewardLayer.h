#pragma once

#include "foundation/MoneyType.h"
#include "ui/popups/PopupModule.h"

namespace zandrel {

struct BrokenRewardParam {
    int takeCount = 0;
    Money reliefAmount = 0;
};

namespace popups {

/// Brought by features/cash.
inline constexpr PopupModule<BrokenRewardParam> BrokenRewardLayer{"BrokenRewardLayer"};

} // namespace popups
} // namespace zandrel
