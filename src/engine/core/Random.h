#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace zandrel {

/// Seeded randomness that repeats on every machine. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    /// From `low` to `high`, both included; `low` when the range is empty.
    std::int64_t between64(std::int64_t low, std::int64_t high);
    int between(int low, int high) { return static_cast<int>(between64(low, high)); }
    /// From `low` up to, not including, `high`.
    double real(double low = 0, double high = 1);
    bool chance(double probability) { return real() < probability; }

    /// An element of a range that is not empty.
    template <typename Range>
    auto& pick(Range& range) {
        return std::begin(range)[between64(0, std::ssize(range) - 1)];
    }
    template <typename Range>
    void shuffle(Range& range) {
        for (auto last = std::ssize(range) - 1; last > 0; --last) {
            std::swap(std::begin(range)[last], std::begin(range)[between64(0, last)]);
        }
    }

private:
    std::uint64_t state_;
};

} // namespace zandrel
