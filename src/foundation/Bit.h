#pragma once

#include <array>
#include <cstdint>

/// 32-bit operations on numbers of any range, such as those of a web reply. Wire fields use the plain operators.
namespace zandrel::bit {

/// The most significant bit first.
using BitList = std::array<bool, 32>;

/// Drops the fraction; a negative number is 0 and one too large is all ones.
constexpr std::uint32_t toBits(double number) {
    if (number >= UINT32_MAX) {
        return UINT32_MAX;
    }
    return number > 0 ? static_cast<std::uint32_t>(number) : 0;
}

constexpr std::uint32_t _and(double a, double b) {
    return toBits(a) & toBits(b);
}

constexpr std::uint32_t _or(double a, double b) {
    return toBits(a) | toBits(b);
}

constexpr std::uint32_t _xor(double a, double b) {
    return toBits(a) ^ toBits(b);
}

constexpr std::uint32_t _not(double a) {
    return ~toBits(a);
}

/// Any count outside 1 to 31, even 0, gives 0.
constexpr std::uint32_t _lshift(double a, int n) {
    return n >= 1 && n <= 31 ? toBits(a) << n : 0;
}

/// Any count outside 1 to 31, even 0, gives 0.
constexpr std::uint32_t _rshift(double a, int n) {
    return n >= 1 && n <= 31 ? toBits(a) >> n : 0;
}

BitList d2b(double number);
std::uint32_t b2d(const BitList& bits);

/// Logs the 32 digits.
void print(const BitList& bits);

} // namespace zandrel::bit
