#include "features/wallet/IdentityCard.h"

#include <array>
#include <cstddef>

namespace zandrel {
namespace {

constexpr std::size_t numberLength = 18;
constexpr int lowestRegion = 11;
constexpr int highestRegion = 65;
constexpr int earliestYear = 1900;
constexpr int latestYear = 2100;
constexpr int checkModulus = 11;
constexpr std::array<int, numberLength - 1> weights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::string_view checkCharacters = "10X98765432";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The decimal number of `count` digits from `from`; all are digits by now.
int numberAt(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (const char c : text.substr(from, count)) {
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isDate(int year, int month, int day) {
    constexpr std::array<int, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < earliestYear || year > latestYear || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const int february = 2;
    const int days = monthDays[static_cast<std::size_t>(month - 1)] + (month == february && isLeapYear(year) ? 1 : 0);
    return day <= days;
}

} // namespace

IdCardCheck verifyIDCard(std::string_view number) {
    if (number.size() != numberLength) {
        return IdCardCheck::err_length;
    }
    const auto body = number.substr(0, numberLength - 1);
    const char last = number.back();
    for (const char c : body) {
        if (!isDigit(c)) {
            return IdCardCheck::err_unknow_charactor;
        }
    }
    if (!isDigit(last) && last != 'X') {
        return IdCardCheck::err_unknow_charactor;
    }
    const int region = numberAt(number, 0, 2);
    if (region < lowestRegion || region > highestRegion) {
        return IdCardCheck::err_province;
    }
    constexpr std::size_t yearAt = 6;
    if (!isDate(numberAt(number, yearAt, 4), numberAt(number, yearAt + 4, 2), numberAt(number, yearAt + 6, 2))) {
        return IdCardCheck::err_birth_date;
    }
    int sum = 0;
    for (std::size_t index = 0; index < body.size(); ++index) {
        sum += (body[index] - '0') * weights[index];
    }
    if (checkCharacters[static_cast<std::size_t>(sum % checkModulus)] != last) {
        return IdCardCheck::err_code_sum;
    }
    return IdCardCheck::err_success;
}

} // namespace zandrel
