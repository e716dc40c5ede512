/*
 * Computes MD5 digests and draws secure random values through OpenSSL. Whole texts are digested in
 * one call, while files pass through the running digest piece by piece, so their size does not
 * matter for memory. Failures of the library are thrown, whereas an unreadable file gives no
 * value.
 */
#include "engine/io/Digest.h"

#include "engine/io/Bytes.h"
#include "engine/io/Encoding.h"

#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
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
    // The character is taken as unsigned because std::toupper is undefined for negative values.
    std::ranges::transform(digits, digits.begin(), [](unsigned char c) { return std::toupper(c); });
    return digits;
}

std::optional<std::string> md5OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Md5Stream digest;
    std::array<char, 1 << 16> piece{};
    // The last read usually comes up short and fails, yet its bytes count. A file of 100000 bytes
    // gives 65536, then 34464 from a failed read, then 0, which ends the loop.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        digest.add({piece.data(), static_cast<std::size_t>(in.gcount())});
    }
    // Only `bad` tells a real read error from the ordinary end of the file.
    return in.bad() ? std::nullopt : std::optional(digest.hex());
}

struct Md5Stream::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> state{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Md5Stream::Md5Stream() : context_(std::make_unique<Context>()) {
    if (!context_->state || EVP_DigestInit_ex(context_->state.get(), EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
}

// Defaulted here rather than in the header, since unique_ptr needs the complete `Context` to
// destroy it.
Md5Stream::~Md5Stream() = default;
Md5Stream::Md5Stream(Md5Stream&&) noexcept = default;
Md5Stream& Md5Stream::operator=(Md5Stream&&) noexcept = default;

void Md5Stream::add(std::string_view data) {
    if (!data.empty() && EVP_DigestUpdate(context_->state.get(), data.data(), data.size()) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
}

std::string Md5Stream::hex() const {
    // Finished on a copy, so that the running state can go on.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> copy{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    std::array<std::uint8_t, MD5_DIGEST_LENGTH> digest{};
    if (!copy || EVP_MD_CTX_copy_ex(copy.get(), context_->state.get()) != 1 ||
        EVP_DigestFinal_ex(copy.get(), digest.data(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return hexEncode(asText(digest));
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
    // With draws of a single byte and a bound of 100, the limit would be 200: 137 gives 37, and
    // 200 to 255 are drawn again. More than half of all draws pass whatever the bound, so the loop
    // ends soon.
    do {
        std::memcpy(&value, secureRandomBytes(sizeof value).data(), sizeof value);
    } while (value >= limit);
    return value % bound;
}

} // namespace zandrel
