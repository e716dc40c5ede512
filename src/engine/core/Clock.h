#pragma once

#include <cstdint>
#include <string>

namespace zandrel {

struct CalendarTime {
    int year = 1970;
    int month = 1; ///< 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; ///< 0 is Sunday
    int yearDay = 1; ///< from 1

    /// The calendar in UTC at `epochSeconds`. Times outside the years 1 to 9999 give the nearer end.
    static CalendarTime utc(std::int64_t epochSeconds);
    /// The reverse of utc(). Days, hours, minutes and seconds beyond their range carry over.
    [[nodiscard]] std::int64_t utcSeconds() const;
    /// By strftime's rules.
    [[nodiscard]] std::string format(const char* pattern) const;
};

/// The only source of the time and the time zone.
class Clock {
public:
    virtual ~Clock() = default;

    /// Milliseconds since the epoch.
    [[nodiscard]] virtual std::int64_t nowMillis() const = 0;
    /// Seconds from some fixed moment, never going back: for time-outs and frame lengths.
    [[nodiscard]] virtual double monotonic() const = 0;
    /// Seconds that local time is ahead of UTC at that moment.
    [[nodiscard]] virtual int utcOffset(std::int64_t epochSeconds) const = 0;

    /// Whole seconds since the epoch.
    [[nodiscard]] std::int64_t now() const { return nowMillis() / 1000; }
    [[nodiscard]] CalendarTime localTime(std::int64_t epochSeconds) const;
    [[nodiscard]] CalendarTime localTime() const { return localTime(now()); }
    [[nodiscard]] std::int64_t toEpoch(const CalendarTime& local) const;
    /// The local calendar day as a count of days: equal for two moments of one day.
    [[nodiscard]] std::int64_t localDay(std::int64_t epochSeconds) const;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] std::int64_t nowMillis() const override;
    [[nodiscard]] double monotonic() const override;
    [[nodiscard]] int utcOffset(std::int64_t epochSeconds) const override;
};

/// Moves only when told to. By default it starts on Monday 2025-03-10 at 12:00 in India.
class SteppableClock final : public Clock {
public:
    explicit SteppableClock(std::int64_t startSeconds = 1'741'588'200, int utcOffset = 19'800)
        : startSeconds_(startSeconds), utcOffset_(utcOffset) {}

    void advance(double seconds) { elapsed_ += seconds; }

    [[nodiscard]] std::int64_t nowMillis() const override;
    [[nodiscard]] double monotonic() const override { return elapsed_; }
    [[nodiscard]] int utcOffset(std::int64_t) const override { return utcOffset_; }

private:
    std::int64_t startSeconds_;
    int utcOffset_;
    double elapsed_ = 0;
};

} // namespace zandrel
