#pragma once

#include "features/lottery/Ticket.h"

namespace zandrel::lottery {

/// When the terms of a day are drawn.
class Timetable {
public:
    static constexpr int SHOW_TERM_COUNT_MAX = 7;
    /// Of the current term in the row, from 0.
    static constexpr int currentPlace = SHOW_TERM_COUNT_MAX / 2;

    /// A setting that is absent or impossible stays as it was.
    void follow(const TicketScene& scene);

    /// "01:45 AM"
    [[nodiscard]] std::string getTimeOfTerm(int index) const;
    /// The current term between the three before and the three after it.
    [[nodiscard]] std::vector<Term> termsAround(Term current) const;

private:
    int startMinute_ = 15;
    int termDuration_ = 30;
};

/// The one that the server last announced. It outlasts the screen.
Timetable& timetable();

/// From yyyymmdd to yyyymmdd. A number that is no date stays as it is.
int addDays(int day, int days);

} // namespace zandrel::lottery
