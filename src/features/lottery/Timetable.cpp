/*
 * Turns term numbers, counted from 1 within a day, into clock times and into a row of neighbours
 * that may cross midnight, using the start and spacing that follow() last took over.
 */
#include "features/lottery/Timetable.h"

#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <chrono>

namespace zandrel::lottery {
namespace {

constexpr int minutesPerHour = 60;
constexpr int hoursOnDial = 12;
constexpr int minutesPerDay = 24 * minutesPerHour;

} // namespace

void Timetable::follow(const TicketScene& scene) {
    if (scene.startTime >= 0) {
        startMinute_ = *scene.startTime % minutesPerDay;
    }
    // The lower bound keeps out zero, by which termsAround() divides.
    if (scene.indexSpace > 0 && scene.indexSpace <= minutesPerDay) {
        termDuration_ = *scene.indexSpace;
    }
}

// With the defaults, term 4 falls at 15 + 3 * 30 = 105 minutes, "01:45 AM". Term 1 is "12:15 AM",
// since hour 0 shows as 12.
std::string Timetable::getTimeOfTerm(int index) const {
    const int minute = (startMinute_ + (index - 1) * termDuration_) % minutesPerDay;
    const int hour = minute / minutesPerHour;
    return fmt::format("{:02}:{:02} {}", hour % hoursOnDial == 0 ? hoursOnDial : hour % hoursOnDial,
                       minute % minutesPerHour, hour < hoursOnDial ? "AM" : "PM");
}

std::vector<Term> Timetable::termsAround(Term current) const {
    const int termsADay = std::max(minutesPerDay / termDuration_, current.index);
    std::vector<Term> terms;
    for (int place = 0; place < SHOW_TERM_COUNT_MAX; ++place) {
        const int fromFirst = current.index - 1 + place - currentPlace;
        // Rounds down, where integer division would turn -3 / 48 into 0. Around term 1 of a
        // 48-term day, place 0 gives -3, hence the day before and term -3 + 48 + 1 = 46.
        const int days = static_cast<int>(std::floor(static_cast<double>(fromFirst) / termsADay));
        terms.push_back({addDays(current.day, days), fromFirst - days * termsADay + 1});
    }
    return terms;
}

Timetable& timetable() {
    return runtime().obtain<Timetable>();
}

int addDays(int day, int days) {
    namespace chrono = std::chrono;
    const auto date = chrono::year(day / 10'000) / (day / 100 % 100) / (day % 100);
    if (!date.ok()) {
        return day;
    }
    const chrono::year_month_day moved{chrono::sys_days(date) + chrono::days(days)};
    return static_cast<int>(moved.year()) * 10'000 +
           static_cast<int>(static_cast<unsigned>(moved.month()) * 100 + static_cast<unsigned>(moved.day()));
}

} // namespace zandrel::lottery
