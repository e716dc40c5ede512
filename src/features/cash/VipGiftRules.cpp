/*
 * Works out from the calendar whether a daily, weekly or monthly gift is due again, and what to
 * show until then. Weeks are compared by the Monday that begins them, days and months by their
 * calendar fields. Nothing is stored: the current time is read from wallClock on each call.
 */
#include "features/cash/VipGiftRules.h"

#include "engine/core/Runtime.h"
#include "features/cash/Figures.h"
#include "foundation/Calendar.h"
#include "foundation/PlainText.h"

namespace zandrel::cash {
namespace {

constexpr int secondsPerDay = 86'400;
constexpr int indiaUtcOffset = 19'800;
constexpr int december = 12;

/// The Monday, at 00:00 UTC, that begins the week of `time`.
std::int64_t weekStart(std::int64_t time) {
    const CalendarTime date = CalendarTime::utc(time);
    // Weekdays count from Sunday as 0, so Monday gives (1 + 6) % 7 = 0 and Sunday gives 6.
    const int daysSinceMonday = (date.weekday + 6) % 7;
    // Early in a month the day can be zero or negative, as in 1 - 2 = -1, and utcSeconds has to
    // carry it into the month before.
    return CalendarTime{.year = date.year, .month = date.month, .day = date.day - daysSinceMonday}.utcSeconds();
}

CalendarTime nextPeriodStart(VipGift gift) {
    const std::int64_t now = wallClock().now();
    if (gift == VipGift::WEEK_REWORD) {
        return CalendarTime::utc(weekStart(now) + 7 * secondsPerDay);
    }
    const CalendarTime today = CalendarTime::utc(now);
    // December carries into the next year: 12 / 12 adds one year and 12 % 12 + 1 gives month 1.
    // November adds none and gives 12.
    return {.year = today.year + today.month / december, .month = today.month % december + 1};
}

} // namespace

bool is_same_week(std::int64_t t1, std::int64_t t2) {
    return weekStart(t1) == weekStart(t2);
}

bool isReward(VipGift gift, std::int64_t lastClaim) {
    const Clock& clock = wallClock();
    if (gift == VipGift::WEEK_REWORD) {
        // On a device at India's offset the two terms cancel out; on one at UTC the time moves
        // forward by five and a half hours.
        return !is_same_week(clock.now() + indiaUtcOffset - clock.utcOffset(clock.now()), lastClaim);
    }
    const CalendarTime claimed = clock.localTime(lastClaim);
    const CalendarTime today = clock.localTime();
    // The day counts only for the daily gift. A claim on 31 January is due again on 1 February
    // through the month test, although 31 is not below 1.
    return claimed.year < today.year || claimed.month < today.month ||
           (gift == VipGift::DAY_REWORD && claimed.day < today.day);
}

std::string nextGiftText(VipGift gift) {
    if (gift == VipGift::DAY_REWORD) {
        return clockText(secondsToMidnight());
    }
    using ExternalFun::TimeType;
    const std::int64_t left = ExternalFun::GetLastTime(gift == VipGift::WEEK_REWORD ? TimeType::WEEK : TimeType::MONTH);
    return left < secondsPerDay ? clockText(left) : nextPeriodStart(gift).format("%Y-%m-%d");
}

} // namespace zandrel::cash
