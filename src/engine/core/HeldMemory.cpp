/*
 * Asks glibc's allocator for its free bytes and trims them; elsewhere the answers are 0 and false.
 */
#include "engine/core/HeldMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zandrel::heldMemory {

std::size_t freeBytes() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

bool giveBack() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

} // namespace zandrel::heldMemory
