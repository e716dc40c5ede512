#include "engine/io/Digest.h"

#include "engine/io/Bytes.h"
#include "engine/io/Disk.h"
#include "engine/io/Encoding.h"

#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstring>
#include <limits>

namespace zandrel {

std::string md5Hex(std::string_view data) {
    std::array<std::uint8_t, MD5_DIGEST_LENGTH> digest{};
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return hexEncode(asText(digest));
}

std::string md5HexUpper(std::string_view data) {
    auto digits = md5Hex(data);
    std::ranges::transform(digits, digits.begin(), [](unsigned char c) { return std::toupper(c); });
    return digits;
}

std::optional<std::string> md5OfFile(const std::filesystem::path& file) {
    const auto data = readFile(file);
    return data ? std::optional(md5Hex(*data)) : std::nullopt;
}

std::string secureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return bytes;
}

std::size_t secureRandomBelow(std::size_t bound) {
    if (bound == 0) {
        throw std::invalid_argument("secureRandomBelow needs a positive bound");
    }
    // Draws from the last, incomplete run of `bound` values would favour the low results.
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / bound * bound;
    std::size_t value = 0;
    do {
        std::memcpy(&value, secureRandomBytes(sizeof value).data(), sizeof value);
    } while (value >= limit);
    return value % bound;
}

} // namespace zandrel
