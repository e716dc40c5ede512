/*
 * Checks the large-buffer allocator from outside, with sizes on both sides of its threshold:
 * whether a buffer is mapped, how many bytes it adds to the shared count of mapped bytes, and
 * whether its contents hold. A repeating byte pattern is written into a buffer and read back, also
 * after reallocation has moved or shrunk it. The tests read the count before they allocate and
 * compare against that reading, so buffers mapped earlier do not disturb them.
 */
#include "engine/backend/LargeBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

namespace zandrel {
namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;

std::span<std::uint8_t> bytesOf(void* buffer, std::size_t size) {
    return {static_cast<std::uint8_t*>(buffer), size};
}

// The pattern repeats every 251 bytes, which fits no page evenly: 4096 % 251 is 80, so the second
// page starts with 80 where the first starts with 0, and holdsFill would notice a page copied to
// the wrong place.
void fill(std::span<std::uint8_t> bytes) {
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<std::uint8_t>(index % 251);
    }
}

bool holdsFill(std::span<const std::uint8_t> bytes) {
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (bytes[index] != static_cast<std::uint8_t>(index % 251)) {
            return false;
        }
    }
    return true;
}

TEST(LargeBuffersTest, BuffersFromTwoMegabytesUpAreMappedOnTheirOwnOnTheBoundariesOfLargePages) {
    struct Case {
        std::size_t bytes;
        /// What is mapped for them, if anything.
        std::size_t mapped;
    };
    const std::vector<Case> cases = {
        {1000, 0},
        {largeBuffers::leastBytes - 1, 0},
        {largeBuffers::leastBytes, 2 * megabyte},
        // A length far from a whole number of large pages ends in small ones.
        {3 * megabyte + 5, 3 * megabyte + 4096},
        // The pixels of a window of 1920 x 1080, and SDL's few bytes more, in four large pages.
        {1920 * 1080 * 4 + 72, 8 * megabyte},
    };
    for (const auto& [bytes, mapped] : cases) {
        for (const bool cleared : {false, true}) {
            const std::size_t before = largeBuffers::mappedBytes();
            void* buffer = cleared ? largeBuffers::allocateCleared(bytes / 4, 4) : largeBuffers::allocate(bytes);
            // Clearing takes a count and an element size, so a remainder is dropped: 3 MiB + 5
            // becomes 3 MiB + 4, which still needs one small page at its end.
            const std::size_t size = cleared ? bytes / 4 * 4 : bytes;
            ASSERT_NE(buffer, nullptr) << bytes;
            EXPECT_EQ(largeBuffers::isMapped(buffer), mapped > 0) << bytes;
            EXPECT_EQ(largeBuffers::mappedBytes() - before, mapped) << bytes;
            if (mapped > 0) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % largeBuffers::leastBytes, 0U) << bytes;
            }
            const auto all = bytesOf(buffer, size);
            if (cleared) {
                EXPECT_TRUE(std::ranges::all_of(all, [](std::uint8_t byte) { return byte == 0; })) << bytes;
            }
            fill(all);
            EXPECT_TRUE(holdsFill(all)) << bytes;
            largeBuffers::release(buffer);
            EXPECT_EQ(largeBuffers::mappedBytes(), before) << bytes;
        }
    }
    // The product does not fit in size_t, so null must come back, not a buffer of the wrapped
    // size.
    EXPECT_EQ(largeBuffers::allocateCleared(std::numeric_limits<std::size_t>::max() / 2, 3), nullptr);
    largeBuffers::release(nullptr);
}

TEST(LargeBuffersTest, AReallocatedBufferKeepsItsBytesAcrossTheLeastSizeEitherWay) {
    const std::size_t before = largeBuffers::mappedBytes();
    void* buffer = largeBuffers::allocate(1000);
    fill(bytesOf(buffer, 1000));

    buffer = largeBuffers::reallocate(buffer, 3 * megabyte);
    ASSERT_TRUE(largeBuffers::isMapped(buffer));
    EXPECT_TRUE(holdsFill(bytesOf(buffer, 1000)));
    // Only 1000 bytes held the pattern until now; filling all 3 MiB lets the next move be checked
    // in full.
    fill(bytesOf(buffer, 3 * megabyte));

    buffer = largeBuffers::reallocate(buffer, 8 * megabyte);
    ASSERT_TRUE(largeBuffers::isMapped(buffer));
    EXPECT_TRUE(holdsFill(bytesOf(buffer, 3 * megabyte)));
    EXPECT_EQ(largeBuffers::mappedBytes() - before, 8 * megabyte);

    // Smaller, but still large: where it is.
    void* const large = buffer;
    buffer = largeBuffers::reallocate(buffer, 5 * megabyte);
    EXPECT_EQ(buffer, large);
    // Nothing was written past 3 MiB after the growth to 8, so no more than that can be compared.
    EXPECT_TRUE(holdsFill(bytesOf(buffer, 3 * megabyte)));

    // Below the threshold the bytes must leave the mapping, and the count drops back before the
    // final release.
    buffer = largeBuffers::reallocate(buffer, 100);
    ASSERT_NE(buffer, nullptr);
    EXPECT_FALSE(largeBuffers::isMapped(buffer));
    EXPECT_TRUE(holdsFill(bytesOf(buffer, 100)));
    EXPECT_EQ(largeBuffers::mappedBytes(), before);
    largeBuffers::release(buffer);
}

} // namespace
} // namespace zandrel
