#pragma once

#include <cstdint>

namespace zandrel::rummy {

/// Whether a win in a room of that level earns the offer of a higher one. Amounts are hundredths of a rupee.
bool earnsHigherRoom(int serverLevel, std::int64_t balance, std::int64_t win);

} // namespace zandrel::rummy
