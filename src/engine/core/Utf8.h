#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Texts are UTF-8 everywhere. A byte that begins no valid character counts as one character, U+FFFD.
namespace zandrel::utf8 {

inline constexpr char32_t replacement = 0xFFFD;

struct Character {
    char32_t code;
    std::size_t size; ///< in bytes
};

/// The first character of a text that is not empty.
Character first(std::string_view text);
/// Each character as its own bytes.
std::vector<std::string_view> split(std::string_view text);
std::size_t length(std::string_view text);
/// At most the first `count` characters.
std::string_view prefix(std::string_view text, std::size_t count);

std::u32string decode(std::string_view text);
void append(std::string& text, char32_t code);
std::string encode(std::u32string_view codes);
/// The text with every invalid byte replaced.
std::string sanitized(std::string_view text);

} // namespace zandrel::utf8
