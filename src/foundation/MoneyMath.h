#pragma once

#include "foundation/MoneyType.h"

#include <limits>

namespace zandrel {

// For amounts that come from a server, which may be anything: these stop at the ends of the range.

constexpr Money addMoney(Money a, Money b) {
    constexpr Money most = std::numeric_limits<Money>::max();
    constexpr Money least = std::numeric_limits<Money>::min();
    if (b > 0) {
        return a > most - b ? most : a + b;
    }
    return a < least - b ? least : a + b;
}

constexpr Money subtractMoney(Money a, Money b) {
    constexpr Money most = std::numeric_limits<Money>::max();
    constexpr Money least = std::numeric_limits<Money>::min();
    if (b < 0) {
        return a > most + b ? most : a - b;
    }
    return a < least + b ? least : a - b;
}

} // namespace zandrel
