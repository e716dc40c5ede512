#pragma once

#include <cstdint>

/// Times are seconds since the epoch; days are those of the local calendar.
namespace zandrel::ExternalFun {

enum class TimeType { TODAY, WEEK, MONTH };

/// Monday 1 to Sunday 7.
int getWeekNum();
/// The number of days in this month.
int getMonthDay();
/// The full `hour` of the day `futureDays` ahead; 24 is the midnight that ends it.
std::int64_t GetFutureTime(int futureDays, int hour);
/// Seconds until the day, the week (on Sunday) or the month ends.
std::int64_t GetLastTime(TimeType timeType);

} // namespace zandrel::ExternalFun
