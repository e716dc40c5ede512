#pragma once

#include <cstdint>
#include <string>

// Times are seconds since the epoch.
namespace zandrel::cash {

/// As the server numbers them.
enum class VipGift { DAY_REWORD = 1, WEEK_REWORD, MONTHLY_REWORD };

/// Whether both fall in one week of the UTC calendar, which begins on Monday.
bool is_same_week(std::int64_t t1, std::int64_t t2);
/// Whether the gift is due by the device's clock. The server has the last word.
bool isReward(VipGift gift, std::int64_t lastClaim);
/// When the gift comes again: a countdown on the last day of its period, and before that the date.
std::string nextGiftText(VipGift gift);

} // namespace zandrel::cash
