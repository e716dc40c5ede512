#pragma once

#include "foundation/Definitions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::ExternalFun {

/// `count` letters and digits from the system's random source: fit for passwords.
std::string random_alphabet(std::size_t count);

// Nothing in this build calls the two below. What would is a request that must carry some device address where the
// host gives none, and a screen that shows such an address as four numbers.

/// A made-up IPv4 address from one of ten private or reserved blocks, each block as likely as the others; one with its
/// high bit set is negative.
std::int32_t random_longip();
/// The four bytes of an address, the highest first.
appdf::VersionParts long2ip(std::int64_t value);

/// Every choice of `need` numbers out of 1 to `num`: in ascending order with `sorted`, else from the highest down.
std::vector<std::vector<int>> idx_combine(int num, int need, bool sorted = false);

} // namespace zandrel::ExternalFun
