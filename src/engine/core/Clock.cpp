/*
 * Turns epoch seconds into calendar fields and back, in UTC through the C library and in local
 * time by shifting the seconds by utcOffset. The system clock takes that offset from the time
 * zone; the steppable one keeps it fixed.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace zandrel {
namespace {

constexpr std::int64_t secondsPerDay = 86'400;

/// Servers send times too, and any number must give some date.
std::int64_t withinCalendar(std::int64_t epochSeconds) {
    constexpr std::int64_t year1 = -62'135'596'800;
    constexpr std::int64_t endOfYear9999 = 253'402'300'799;
    return std::clamp(epochSeconds, year1, endOfYear9999);
}

std::tm toTm(const CalendarTime& time) {
    return {.tm_sec = time.second,
            .tm_min = time.minute,
            .tm_hour = time.hour,
            .tm_mday = time.day,
            .tm_mon = time.month - 1,
            .tm_year = time.year - 1900,
            .tm_wday = time.weekday,
            .tm_yday = time.yearDay - 1};
}

} // namespace

CalendarTime CalendarTime::utc(std::int64_t epochSeconds) {
    const std::time_t seconds = withinCalendar(epochSeconds);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday, tm.tm_yday + 1};
}

std::int64_t CalendarTime::utcSeconds() const {
    auto tm = toTm(*this);
    // timegm carries over in the copy, so 32 January counts as 1 February; weekday and yearDay are
    // ignored.
    return timegm(&tm);
}

std::string CalendarTime::format(const char* pattern) const {
    const auto tm = toTm(*this);
    std::array<char, 128> text{};
    // Text that does not fit in 128 bytes with its terminator gives an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &tm)};
}

CalendarTime Clock::localTime(std::int64_t epochSeconds) const {
    // Clamped before the offset is added, so the sum cannot overflow; utc clamps the sum again.
    const auto seconds = withinCalendar(epochSeconds);
    return CalendarTime::utc(seconds + utcOffset(seconds));
}

std::int64_t Clock::toEpoch(const CalendarTime& local) const {
    const auto asIfUtc = local.utcSeconds();
    // The inner offset is looked up at a moment wrong by the offset itself, so the outer one looks
    // again at the corrected moment, which matters near a clock change. With 19800, 1741608000
    // gives 1741588200.
    return asIfUtc - utcOffset(asIfUtc - utcOffset(asIfUtc));
}

std::int64_t Clock::localDay(std::int64_t epochSeconds) const {
    const auto local = localTime(epochSeconds).utcSeconds();
    // Division rounds towards zero, so a part day before 1970 needs one less: -1 gives day -1, as
    // does -86400, which divides evenly.
    return local / secondsPerDay - (local % secondsPerDay < 0 ? 1 : 0);
}

std::int64_t SystemClock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonic() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int SystemClock::utcOffset(std::int64_t epochSeconds) const {
    const std::time_t seconds = epochSeconds;
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return static_cast<int>(tm.tm_gmtoff);
}

std::int64_t SteppableClock::nowMillis() const {
    // Rounded, so steps that add up to just under a millisecond still count it.
    return startSeconds_ * 1000 + std::llround(elapsed_ * 1000);
}

} // namespace zandrel
