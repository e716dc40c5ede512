#pragma once

#include <cstdint>

namespace zandrel {

/// An amount in hundredths of a rupee. A header that only names amounts includes this; the texts of amounts are in
/// Money.h.
using Money = std::int64_t;

inline constexpr Money hundredthsPerRupee = 100;

} // namespace zandrel
