#pragma once

#include <utility>

namespace zandrel::testing_allocations {

/// While true, the program's allocations are counted. The global operator new of the test programs that use it is
/// replaced by one source of their own (CountedAllocations.cpp).
void count(bool counting);
[[nodiscard]] long counted();

/// How many allocations `work` made.
template <typename Work>
long allocationsOf(Work&& work) {
    const long before = counted();
    count(true);
    std::forward<Work>(work)();
    count(false);
    return counted() - before;
}

} // namespace zandrel::testing_allocations
