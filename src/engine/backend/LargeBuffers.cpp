#include "engine/backend/LargeBuffers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace zandrel::largeBuffers {
namespace {

#if defined(__linux__)

constexpr std::size_t smallPage = 4096;

/// The buffers mapped on their own and their lengths. SDL may free a buffer from any of its threads, and as the
/// process ends, after this file's objects would have gone: the books are never destroyed.
struct Books {
    std::mutex mutex;
    std::unordered_map<const void*, std::size_t> lengths;
    std::size_t bytes = 0;
};

Books& books() {
    static auto* const kept = new Books; // NOLINT(cppcoreguidelines-owning-memory): outlives every static object
    return *kept;
}

std::uintptr_t roundedUp(std::uintptr_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

/// Mapped where a page of 2 MB begins. A length a little short of a whole number of those pages is rounded up to
/// them, as the window's 1920 x 1080 pixels are to 8 MB; the rest of a length is given in small pages.
void* mapped(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) {
        return nullptr;
    }
    std::size_t length = roundedUp(bytes, smallPage);
    if (const std::size_t whole = roundedUp(bytes, leastBytes); whole - bytes <= bytes / 8) {
        length = whole;
    }
    const std::size_t reserved = length + leastBytes - smallPage;
    void* const raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto first = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = roundedUp(first, leastBytes);
    if (start > first) {
        munmap(raw, start - first);
    }
    if (const std::uintptr_t end = first + reserved; end > start + length) {
        munmap(reinterpret_cast<void*>(start + length), end - start - length);
    }
    auto* const buffer = reinterpret_cast<void*>(start);
    // Where the system has no such pages, or none free, it gives small ones as before.
    madvise(buffer, length, MADV_HUGEPAGE);
    auto& kept = books();
    const std::scoped_lock lock(kept.mutex);
    kept.lengths.emplace(buffer, length);
    kept.bytes += length;
    return buffer;
}

/// Nearly every buffer that the allocator gives lies off those boundaries, and is passed by without the lock.
bool mayBeMapped(const void* buffer) {
    return buffer != nullptr && reinterpret_cast<std::uintptr_t>(buffer) % leastBytes == 0;
}

std::optional<std::size_t> lengthOf(const void* buffer) {
    if (!mayBeMapped(buffer)) {
        return std::nullopt;
    }
    auto& kept = books();
    const std::scoped_lock lock(kept.mutex);
    const auto found = kept.lengths.find(buffer);
    return found == kept.lengths.end() ? std::nullopt : std::optional(found->second);
}

/// Unmaps the buffer, if it was mapped here.
bool unmapped(void* buffer) {
    if (!mayBeMapped(buffer)) {
        return false;
    }
    std::size_t length = 0;
    {
        auto& kept = books();
        const std::scoped_lock lock(kept.mutex);
        const auto found = kept.lengths.find(buffer);
        if (found == kept.lengths.end()) {
            return false;
        }
        length = found->second;
        kept.bytes -= length;
        kept.lengths.erase(found);
    }
    munmap(buffer, length);
    return true;
}

#endif

} // namespace

#if defined(__linux__)

void* allocate(std::size_t bytes) {
    return bytes >= leastBytes ? mapped(bytes) : std::malloc(bytes);
}

void* allocateCleared(std::size_t count, std::size_t size) {
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) {
        return nullptr;
    }
    // What is freshly mapped is cleared already.
    return count * size >= leastBytes ? mapped(count * size) : std::calloc(count, size);
}

void* reallocate(void* buffer, std::size_t bytes) {
    const auto length = lengthOf(buffer);
    if (!length && bytes < leastBytes) {
        return std::realloc(buffer, bytes);
    }
    if (length && bytes <= *length && bytes >= leastBytes) {
        return buffer;
    }
    void* const moved = allocate(std::max<std::size_t>(bytes, 1));
    if (moved != nullptr && buffer != nullptr) {
        std::memcpy(moved, buffer, std::min(bytes, length ? *length : malloc_usable_size(buffer)));
        release(buffer);
    }
    return moved;
}

void release(void* buffer) {
    if (!unmapped(buffer)) {
        std::free(buffer);
    }
}

bool isMapped(const void* buffer) {
    return lengthOf(buffer).has_value();
}

std::size_t mappedBytes() {
    auto& kept = books();
    const std::scoped_lock lock(kept.mutex);
    return kept.bytes;
}

#else

void* allocate(std::size_t bytes) {
    return std::malloc(bytes);
}

void* allocateCleared(std::size_t count, std::size_t size) {
    return std::calloc(count, size);
}

void* reallocate(void* buffer, std::size_t bytes) {
    return std::realloc(buffer, bytes);
}

void release(void* buffer) {
    std::free(buffer);
}

bool isMapped(const void*) {
    return false;
}

std::size_t mappedBytes() {
    return 0;
}

#endif

} // namespace zandrel::largeBuffers
