// Replaces the program's global operator new and delete, to count the allocations made while a test asks.

#include "tests/support/CountedAllocations.h"

#include <cstdlib>
#include <new>

namespace zandrel::testing_allocations {
namespace {

// Off at the start, so allocations made before a test asks are not counted.
bool counting = false;
// Never set back to zero: a caller compares two readings.
long allocations = 0;

// Returns null on failure and leaves it to the callers to throw or pass it on. malloc(0) may
// return null, which would look like a failure, so an empty request takes one byte.
void* allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void count(bool on) {
    counting = on;
}

long counted() {
    return allocations;
}

} // namespace zandrel::testing_allocations

using zandrel::testing_allocations::allocate;

void* operator new(std::size_t size) {
    if (void* memory = allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Goes through the single form, so an array counts once and a failure throws there.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
// Every form of delete ends in free, because every new above takes its memory from malloc.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
