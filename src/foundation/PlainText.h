#pragma once

#include "foundation/MoneyType.h"
#include "protocol/CMD_Struct.h"

// Amounts and times written out in full.
namespace zandrel {

/// Rupees with only the decimals needed, never abbreviated and without the sign: "1000", "12.5", "0.05".
std::string plainAmount(Money amount);
/// "01:01:01". The hours may pass 24.
std::string clockText(std::int64_t seconds);
/// "2025-03-10 12:00"
std::string minuteText(const SYSTEMTIME& time);
/// "2025-03-10 12:00:59"
std::string secondText(const SYSTEMTIME& time);

} // namespace zandrel
