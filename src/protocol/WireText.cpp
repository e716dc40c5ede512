/*
 * Converts between UTF-8 strings and fixed fields of 16-bit units, low byte first. Decoding and
 * encoding share the surrogate constants and are mirror images, while the length function counts
 * by the same rule that the encoder uses to test for room.
 */
#include "protocol/WireText.h"

#include "engine/core/Utf8.h"

#include <algorithm>

namespace zandrel {

namespace {

constexpr char32_t firstHighSurrogate = 0xD800;
constexpr char32_t firstLowSurrogate = 0xDC00;
// Each half of a pair carries ten bits, hence 0x400 values in each range.
constexpr char32_t surrogateSpan = 0x400;
constexpr char32_t firstPairedCode = 0x10000;

bool within(char32_t unit, char32_t firstSurrogate) {
    return unit >= firstSurrogate && unit < firstSurrogate + surrogateSpan;
}

std::size_t unitsOf(char32_t code) {
    return code < firstPairedCode ? 1 : 2;
}

} // namespace

std::string decodeWireText(std::span<const std::uint8_t> field) {
    // Rounds down, so an odd last byte is ignored: 7 bytes give 3 units.
    const std::size_t count = field.size() / wireCharSize;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        // Reading past the end gives 0, so a high surrogate in the last unit finds no partner and
        // counts as lone.
        return i < count ? field[i * wireCharSize] | field[i * wireCharSize + 1] << 8 : 0;
    };
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        if (unit == 0) {
            break;
        }
        if (unit < 0x80) {
            text.push_back(static_cast<char>(unit));
        } else if (within(unit, firstHighSurrogate) && within(unitAt(i + 1), firstLowSurrogate)) {
            // Advancing `i` consumes the second half too. D83D DE00 gives 0x10000 + 0x3D * 0x400 +
            // 0x200 = 0x1F600.
            const char32_t low = unitAt(++i) - firstLowSurrogate;
            utf8::append(text, firstPairedCode + (unit - firstHighSurrogate) * surrogateSpan + low);
        } else {
            const bool lone = within(unit, firstHighSurrogate) || within(unit, firstLowSurrogate);
            utf8::append(text, lone ? utf8::replacement : unit);
        }
    }
    return text;
}

void encodeWireText(std::string_view text, std::span<std::uint8_t> field) {
    // Clearing first removes old content and covers the early return. Text that fills the field
    // exactly leaves no zero at the end.
    std::ranges::fill(field, 0);
    // Writes at the front and then shortens `field`, so the caller must have checked that two
    // bytes remain.
    const auto put = [&](char32_t unit) {
        field[0] = static_cast<std::uint8_t>(unit);
        field[1] = static_cast<std::uint8_t>(unit >> 8);
        field = field.subspan(wireCharSize);
    };
    for (const char32_t code : utf8::decode(text)) {
        // Stops instead of skipping, so a pair is never split and no later character follows a
        // gap.
        if (unitsOf(code) * wireCharSize > field.size()) {
            return;
        }
        if (code < firstPairedCode) {
            put(code);
        } else {
            put(firstHighSurrogate + (code - firstPairedCode) / surrogateSpan);
            put(firstLowSurrogate + (code - firstPairedCode) % surrogateSpan);
        }
    }
}

// Counts units, not bytes: one letter and U+1F600 make 3, which take 6 bytes.
std::size_t wireTextLength(std::string_view text) {
    std::size_t length = 0;
    for (const char32_t code : utf8::decode(text)) {
        length += unitsOf(code);
    }
    return length;
}

} // namespace zandrel
