/*
 * Draws repeatable integers and reals from one 64-bit state, which next() advances.
 */
#include "engine/core/Random.h"

namespace zandrel {

// SplitMix64.
std::uint64_t Random::next() {
    auto mixed = state_ += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return mixed ^ (mixed >> 31);
}

std::int64_t Random::between64(std::int64_t low, std::int64_t high) {
    if (high <= low) {
        return low;
    }
    // Unsigned, since the span of two signed bounds can overflow. The full 64-bit range wraps to
    // 0, by which no remainder can be taken.
    const auto count = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + (count == 0 ? next() : next() % count));
}

double Random::real(double low, double high) {
    return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53;
}

} // namespace zandrel
