/*
 * Reduces samples to percentiles, prints figures as lines of a name and a value, and reads the
 * process's resident memory from Linux's /proc.
 */
#include "tools/bench/figures/Samples.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zandrel::bench {

double Samples::percentile(double share) const {
    if (values_.empty()) {
        return 0;
    }
    auto sorted = values_;
    std::ranges::sort(sorted);
    // The nearest rank, counted from 1: of 10 samples, a share of 0.5 gives the fifth smallest. A
    // share of 0 gives rank 0, which is raised to 1.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(share, 0.0, 1.0) * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void report(std::string_view name, double value) {
    // Three significant digits would turn 1234.6 into 1.23e+03, so large values are printed as
    // whole numbers, here 1235.
    fmt::print("{} {}\n", name, value >= 1000 ? fmt::format("{:.0f}", value) : fmt::format("{:.3g}", value));
    std::fflush(stdout);
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            constexpr double kibPerMib = 1024;
            // The line gives kibibytes: 20480 becomes 20.
            return std::stod(line.substr(line.find_first_of("0123456789"))) / kibPerMib;
        }
    }
    throw std::runtime_error("this system does not tell the resident memory");
}

} // namespace zandrel::bench
