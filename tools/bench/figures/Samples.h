#pragma once

#include <string_view>
#include <vector>

namespace zandrel::bench {

/// Times, or any other measures, of which a benchmark tells a percentile.
class Samples {
public:
    void add(double value) { values_.push_back(value); }
    void clear() { values_.clear(); }
    [[nodiscard]] std::size_t size() const { return values_.size(); }
    [[nodiscard]] bool empty() const { return values_.empty(); }

    /// The nearest-rank percentile, for `share` from 0 to 1; 0 when there are none.
    [[nodiscard]] double percentile(double share) const;
    [[nodiscard]] double median() const { return percentile(0.5); }
    [[nodiscard]] double worst() const { return percentile(1); }

private:
    std::vector<double> values_;
};

/// Prints one figure as "name value", and at once: a long run shows its figures as they come.
void report(std::string_view name, double value);

/// The resident memory of this process, in mebibytes.
double residentMegabytes();

} // namespace zandrel::bench
