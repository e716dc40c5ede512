#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct BankruptcyLotteryOffer;

namespace popups {

/// Brought by features/cash.
inline constexpr PopupModule<BankruptcyLotteryOffer> BankruptcyLotteryLayer{"BankruptcyLotteryLayer"};

} // namespace popups
} // namespace zandrel
