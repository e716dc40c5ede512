/*
 * Converts between UTF-8 bytes and code points. first() judges the character at the front, and the
 * functions that walk a text advance by the size it returns. A malformed start counts as one
 * character of one byte, so a walk always moves on and ends.
 */
#include "engine/core/Utf8.h"

#include <array>
#include <bit>

namespace zandrel::utf8 {
namespace {

bool isScalarValue(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::size_t encodedSize(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

} // namespace

Character first(std::string_view text) {
    constexpr Character invalid{replacement, 1};
    // The text must not be empty; the callers here check that first.
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte's count of high one bits is the sequence's length: 0xE2 gives 3. ASCII gives
    // 0, and a stray continuation byte gives 1.
    const auto size = static_cast<std::size_t>(std::countl_one(lead));
    if (size == 0) {
        return {lead, 1};
    }
    if (size == 1 || size > 4 || size > text.size()) {
        return invalid;
    }
    // Drops the length marks: 0xE2 leaves 2, and the bytes 0x82 and 0xAC then make it 0x20AC.
    char32_t code = lead & (0x7FU >> size);
    for (const char byte : text.substr(1, size - 1)) {
        if ((byte & 0xC0) != 0x80) {
            return invalid;
        }
        code = code << 6 | (byte & 0x3F);
    }
    // The size test refuses overlong forms: 0xC0 0x80 decodes to 0, which needs one byte, not two.
    return isScalarValue(code) && encodedSize(code) == size ? Character{code, size} : invalid;
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        // The pieces are views into the caller's text, which must outlive them.
        characters.push_back(text.substr(0, first(text).size));
        text.remove_prefix(characters.back().size());
    }
    return characters;
}

std::size_t length(std::string_view text) {
    return decode(text).size();
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t size = 0;
    for (; count > 0 && size < text.size(); --count) {
        size += first(text.substr(size)).size;
    }
    return text.substr(0, size);
}

std::u32string decode(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        const auto character = first(text);
        codes += character.code;
        text.remove_prefix(character.size);
    }
    return codes;
}

void append(std::string& text, char32_t code) {
    constexpr std::array<char32_t, 4> leadMarks{0x00, 0xC0, 0xE0, 0xF0};
    if (!isScalarValue(code)) {
        code = replacement;
    }
    auto following = encodedSize(code) - 1;
    // For 0x20AC two bytes follow, so the lead is 0xE0 | 2, or 0xE2; the loop then adds six bits
    // at a time, highest first.
    text += static_cast<char>(leadMarks[following] | code >> (6 * following));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | (code >> (6 * following) & 0x3F));
    }
}

std::string encode(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) {
        append(text, code);
    }
    return text;
}

std::string sanitized(std::string_view text) {
    return encode(decode(text));
}

} // namespace zandrel::utf8
