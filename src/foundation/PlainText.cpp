/*
 * Writes amounts and times out in full, with secondText extending the text of minuteText.
 */
#include "foundation/PlainText.h"

#include "foundation/Money.h"

#include <fmt/format.h>

namespace zandrel {

std::string plainAmount(Money amount) {
    std::string text = ExternalFun::formatScoreSpecil(amount);
    // 1250 gives "12.50" and loses its last zero, while 100000 gives "1000" and must keep its
    // zeros, hence the remainder test.
    if (amount % hundredthsPerRupee != 0 && text.ends_with('0')) {
        text.pop_back();
    }
    return text;
}

std::string clockText(std::int64_t seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string minuteText(const SYSTEMTIME& time) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
}

std::string secondText(const SYSTEMTIME& time) {
    return fmt::format("{}:{:02}", minuteText(time), time.wSecond);
}

} // namespace zandrel
