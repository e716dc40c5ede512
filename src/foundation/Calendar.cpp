/*
 * Answers calendar questions from the runtime's wall clock, in local time. GetLastTime turns a
 * period into the days left in it, has GetFutureTime find the midnight that ends the last of them,
 * and subtracts the present time.
 */
#include "foundation/Calendar.h"

#include "engine/core/Runtime.h"

#include <chrono>

namespace zandrel::ExternalFun {
namespace {

constexpr std::int64_t secondsPerDay = 86'400;
constexpr int sunday = 7;
constexpr int endOfDay = 24;

int daysLeft(TimeType timeType) {
    switch (timeType) {
    // On a Wednesday, day 3, this leaves 4 days; on Sunday it leaves 0, so the week ends at the
    // coming midnight.
    case TimeType::WEEK: return sunday - getWeekNum();
    case TimeType::MONTH: return getMonthDay() - wallClock().localTime().day;
    case TimeType::TODAY: break;
    }
    return 0;
}

} // namespace

int getWeekNum() {
    const int weekday = wallClock().localTime().weekday;
    return weekday == 0 ? sunday : weekday;
}

int getMonthDay() {
    const auto today = wallClock().localTime();
    // Resolves leap years too: February 2024 gives 29.
    const auto lastDay = std::chrono::year(today.year) / today.month / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(lastDay.day()));
}

std::int64_t GetFutureTime(int futureDays, int hour) {
    // Only the date is kept from the shifted time; the hour comes from the argument.
    const auto day = wallClock().localTime(wallClock().now() + futureDays * secondsPerDay);
    return wallClock().toEpoch({.year = day.year, .month = day.month, .day = day.day, .hour = hour});
}

std::int64_t GetLastTime(TimeType timeType) {
    return GetFutureTime(daysLeft(timeType), endOfDay) - wallClock().now();
}

} // namespace zandrel::ExternalFun
