#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

/// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view data);
/// 32 upper-case hexadecimal digits.
std::string md5HexUpper(std::string_view data);
/// As `md5Hex`; no value when the file cannot be read.
std::optional<std::string> md5OfFile(const std::filesystem::path& file);

/// Bytes from the system's random source, for secrets. Unlike `rng()`, no seed repeats them.
std::string secureRandomBytes(std::size_t count);
/// Uniform in [0, bound), from the same source. `bound` must be positive.
std::size_t secureRandomBelow(std::size_t bound);

} // namespace zandrel
