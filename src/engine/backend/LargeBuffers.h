#pragma once

#include <cstddef>

/// Memory for the pixels of textures and surfaces of several megabytes, such as the sky behind every screen. The
/// system gives fresh memory a page of 4 KB at a time, each at some microseconds when it is first written: a texture
/// of the window's size costs several milliseconds before anything is painted on it, in the first frame of every
/// screen met for the first time. Where the system can give pages of 2 MB, such a buffer is mapped on its own on
/// their boundaries, and they are asked for; it is handed back to the system whole when released, as the
/// allocator hands back its own large blocks. Smaller buffers come from the allocator.
namespace zandrel::largeBuffers {

/// The least size mapped on its own: one page of 2 MB.
inline constexpr std::size_t leastBytes = std::size_t{2} << 20;

/// As malloc.
[[nodiscard]] void* allocate(std::size_t bytes);
/// As calloc: `count` items of `size` bytes, all cleared; null where their size overflows.
[[nodiscard]] void* allocateCleared(std::size_t count, std::size_t size);
/// As realloc: the first bytes of the buffer, up to the smaller of its sizes, are kept.
[[nodiscard]] void* reallocate(void* buffer, std::size_t bytes);
/// As free, for what any of these or the allocator gave.
void release(void* buffer);

/// Whether the buffer was mapped on its own.
[[nodiscard]] bool isMapped(const void* buffer);
/// The bytes of all the buffers mapped on their own now.
[[nodiscard]] std::size_t mappedBytes();

} // namespace zandrel::largeBuffers
