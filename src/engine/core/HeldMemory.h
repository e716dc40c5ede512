#pragma once

#include <cstddef>

namespace zandrel {

/// What the process's allocator keeps of memory freed. Pictures let go leave holes between the blocks still in use,
/// whose pages the allocator holds on to for later blocks rather than handing them back to the system.
namespace heldMemory {

/// The bytes the allocator holds free, in use by nothing; 0 where it cannot tell.
[[nodiscard]] std::size_t freeBytes();
/// Hands the whole pages of the memory held free back to the system, which gives them again, cleared, when they are
/// next written. Whether any were.
bool giveBack();

} // namespace heldMemory
} // namespace zandrel
