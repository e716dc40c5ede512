/*
 * Converts numbers to lists of 32 binary digits and back, and logs them.
 */
#include "foundation/Bit.h"

#include "engine/core/Log.h"

namespace zandrel::bit {

BitList d2b(double number) {
    BitList bits{};
    auto rest = toBits(number);
    // Filled from the back, lowest bit first, so 6 ends in 1, 1, 0.
    for (auto digit = bits.rbegin(); digit != bits.rend(); ++digit, rest >>= 1) {
        *digit = (rest & 1) != 0;
    }
    return bits;
}

std::uint32_t b2d(const BitList& bits) {
    std::uint32_t number = 0;
    for (const bool digit : bits) {
        // Each step doubles what came before, so the final digits 1, 0, 1 give 5.
        number = number << 1 | (digit ? 1 : 0);
    }
    return number;
}

void print(const BitList& bits) {
    log::info("{:032b}", b2d(bits));
}

} // namespace zandrel::bit
