#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

/// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view data);
/// 32 upper-case hexadecimal digits.
std::string md5HexUpper(std::string_view data);
/// As `md5Hex`, read piece by piece; no value when the file cannot be read.
std::optional<std::string> md5OfFile(const std::filesystem::path& file);

/// An MD5 taken as the bytes come, so that nothing need be held or read again.
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(Md5Stream&&) noexcept;
    Md5Stream& operator=(Md5Stream&&) noexcept;

    void add(std::string_view data);
    /// Of all that was added, as `md5Hex`. More may be added after.
    [[nodiscard]] std::string hex() const;

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

/// Bytes from the system's random source, for secrets. Unlike `rng()`, no seed repeats them.
std::string secureRandomBytes(std::size_t count);
/// Uniform in [0, bound), from the same source. `bound` must be positive.
std::size_t secureRandomBelow(std::size_t bound);

} // namespace zandrel
