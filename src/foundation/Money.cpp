/*
 * Formats amounts and plain numbers as text. The money functions form a chain in which each
 * handles its own cases and passes the rest on, ending in formatCashScoreText. Range and remainder
 * tests work on the integer amount; doubles appear only for printing.
 */
#include "foundation/Money.h"

#include <algorithm>

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr Money lakh = 100'000 * hundredthsPerRupee;
constexpr Money crore = 100 * lakh;

double inUnits(Money amount, Money unit) {
    return static_cast<double>(amount) / static_cast<double>(unit);
}

std::string plainNumber(double number) {
    // Fourteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    return number == std::floor(number) ? fmt::format("{:.0f}", number) : fmt::format("{:.14g}", number);
}

std::string withoutDecimals(std::string text) {
    // Without a dot rfind gives npos, the largest size, so min keeps the whole text.
    text.resize(std::min(text.size(), text.rfind('.')));
    return text;
}

} // namespace

std::string rupeeText(Money amount) {
    return rupeeSign + ExternalFun::formatIndiaScoreText(amount);
}

std::string formatNumberThousands(double number, bool dot, std::string_view flag) {
    auto text = dot ? plainNumber(number) : fmt::format("{:.2f}", number);
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    auto end = std::min(text.find_first_not_of("0123456789", first), text.size());
    // Working from the right keeps the earlier positions valid: 1234567 becomes 1234,567 and then
    // 1,234,567. A minus sign lies before first and is not counted, so -123 gets no separator.
    while (end > first + 3) {
        end -= 3;
        text.insert(end, flag);
    }
    return text;
}

namespace ExternalFun {

std::string formatIndiaScoreText(std::optional<Money> score) {
    if (!score || *score > lakh) {
        return formatIndiaScoreText1(score);
    }
    // 150 prints as 1.5 here, while 100 goes on to print as 1 and 125 as 1.25.
    if (*score % 10 == 0 && *score % hundredthsPerRupee != 0) {
        return fmt::format("{:.1f}", inUnits(*score, hundredthsPerRupee));
    }
    return formatScoreSpecil(score);
}

std::string formatIndiaScoreText1(std::optional<Money> score) {
    // An absent score compares as less than any amount, so it falls through both tests to the
    // empty text.
    if (score > crore) {
        return fmt::format("{:.2f}C", inUnits(*score, crore));
    }
    if (score > lakh) {
        return fmt::format("{:.2f}L", inUnits(*score, lakh));
    }
    return formatCashScoreText(score);
}

std::string formatScoreSpecil(std::optional<Money> score) {
    if (score && *score % hundredthsPerRupee == 0) {
        return std::to_string(*score / hundredthsPerRupee);
    }
    return formatCashScoreText(score);
}

std::string formatCashScoreText(std::optional<Money> score) {
    return score ? fmt::format("{:.2f}", inUnits(*score, hundredthsPerRupee)) : "";
}

std::string numberThousands(double number) {
    return withoutDecimals(formatNumberThousands(number));
}

std::string formatScore(double number) {
    return withoutDecimals(formatNumberThousands(number, false, ""));
}

std::string getSwicthGoldFloat(double goldCount, int floatCount) {
    if (goldCount == 0) {
        return "0";
    }
    if (floatCount > 0) {
        return fmt::format("{:.{}f}", goldCount, floatCount);
    }
    return plainNumber(floatCount == 0 ? std::floor(goldCount) : goldCount);
}

} // namespace ExternalFun
} // namespace zandrel
