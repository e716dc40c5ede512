#pragma once

#include "foundation/MoneyType.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr const char* rupeeSign = "₹";

/// The rupee sign and `formatIndiaScoreText`: "₹1.5".
std::string rupeeText(Money amount);

/// `number` with its whole part in groups of three: with two decimals, or with `dot` in its plain form.
std::string formatNumberThousands(double number, bool dot = false, std::string_view flag = ",");

/// The remainder with the sign of `b`.
inline double mod(double a, double b) {
    return a - std::floor(a / b) * b;
}

// An absent amount gives the empty text. None of these texts has the rupee sign.
namespace ExternalFun {

/// The standard money text: only the decimals needed, and above one lakh "1.50L" or "2.50C".
std::string formatIndiaScoreText(std::optional<Money> score);

/// As `formatIndiaScoreText`, but always with two decimals. Nothing in this build calls it, under this name or
/// `getScoreString1`: what would is a screen that lists amounts in a column, where every row needs its two decimals.
std::string formatIndiaScoreText1(std::optional<Money> score);

/// Whole rupees without decimals, anything else with two; never abbreviated.
std::string formatScoreSpecil(std::optional<Money> score);

/// Always two decimals; never abbreviated.
std::string formatCashScoreText(std::optional<Money> score);

// The other names by which screens ask for the same texts. Each is the one function that makes its text, under a
// second name, so that the names can never come to differ.
inline constexpr auto& formatScoreText = formatIndiaScoreText;
inline constexpr auto& getScoreString = formatIndiaScoreText;
inline constexpr auto& getScoreString1 = formatIndiaScoreText1;

/// The whole part of a plain number in groups of three: "1,234,567".
std::string numberThousands(double number);

/// `numberThousands` without the separators.
std::string formatScore(double number);

/// `goldCount` with `floatCount` decimals: floored for 0 and unchanged for a negative count. Zero is always "0".
std::string getSwicthGoldFloat(double goldCount, int floatCount = 2);

} // namespace ExternalFun
} // namespace zandrel
