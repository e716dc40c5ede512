/*
 * Packs version numbers and colours into integers, unpacks versions, and decides whether a store
 * update is compulsory.
 */
#include "foundation/Definitions.h"

#include <algorithm>

#include "foundation/Bit.h"

namespace zandrel::appdf {
namespace {

// The store versions that a player may skip.
constexpr std::int64_t firstOptionalVersion = 13;
constexpr std::int64_t lastOptionalVersion = 14;

} // namespace

std::uint32_t VersionValue(int p, int m, int s, int b) {
    // Parts 1, 2, 3, 4 give 0x01020304.
    return bit::_lshift(p, 24) | bit::_lshift(m, 16) | bit::_lshift(s, 8) | bit::toBits(b);
}

VersionParts ValuetoVersion(std::uint32_t value) {
    const auto byte = [value](int shift) { return static_cast<int>(value >> shift & 0xFF); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

std::uint32_t ValueToColor(int r, int g, int b) {
    return bit::_and(r, 0xFF) << 16 | bit::_and(g, 0xFF) << 8 | bit::_and(b, 0xFF);
}

bool checkMustUpdate(std::optional<std::int64_t> curV, std::optional<std::int64_t> newV) {
    // With either version unknown, the update counts as compulsory.
    if (!curV || !newV) {
        return true;
    }
    const auto installed = std::max<std::int64_t>(*curV, 0);
    if (installed >= *newV) {
        return false;
    }
    // An update may be refused only if each version after the installed one, up to the new one, is
    // optional. Going from 12 to 14 may be refused; 11 to 14 would skip 12, and 12 to 15 goes past
    // the range.
    return installed + 1 < firstOptionalVersion || *newV > lastOptionalVersion;
}

} // namespace zandrel::appdf
