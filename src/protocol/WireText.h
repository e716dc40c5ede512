#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zandrel {

/// Bytes that one character of a text field takes.
inline constexpr std::size_t wireCharSize = 2;

/// The UTF-8 form of a UTF-16LE field, up to its first zero. A lone surrogate becomes U+FFFD.
std::string decodeWireText(std::span<const std::uint8_t> field);

/// Fills `field` with the UTF-16LE form of `text`, cut at a whole character, and then with zeros.
void encodeWireText(std::string_view text, std::span<std::uint8_t> field);

/// How many wire characters `text` takes, without a terminator.
std::size_t wireTextLength(std::string_view text);

} // namespace zandrel
