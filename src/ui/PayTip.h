#pragma once

#include "foundation/MoneyType.h"

#include <functional>

namespace zandrel {

class Node;

namespace ExternalFun {

/// Asks a player who has too little cash to add some; `func` runs on a yes. `tipFmt` is a text or a key, in which
/// "%d" stands for `money` in whole rupees.
void showPayTip(Node& parent, std::function<void()> func, Money money = 100 * hundredthsPerRupee,
                std::string_view tipFmt = "You need ADD CASH ₹%d to bet!");

} // namespace ExternalFun
} // namespace zandrel
