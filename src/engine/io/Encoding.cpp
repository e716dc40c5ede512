/*
 * Converts between raw bytes and their hex, base64 and percent-encoded text, and splits query
 * strings with the same decoder. Hex and base64 decoding are strict and give no value for
 * malformed text, while percent decoding keeps what it cannot read.
 */
#include "engine/io/Encoding.h"

#include "engine/io/Bytes.h"

#include <openssl/evp.h>

#include <cctype>
#include <charconv>

namespace zandrel {
namespace {

std::optional<char> hexByte(std::string_view digits) {
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    // Both digits must be used up: "4g" stops at the "g" and fails, as does the single digit left
    // at the end of an odd-length text.
    if (digits.size() != 2 || std::from_chars(digits.data(), end, value, 16).ptr != end) {
        return std::nullopt;
    }
    return static_cast<char>(value);
}

// The test for ASCII comes first, so that the C locale has no say over higher bytes.
bool isUnreserved(unsigned char c) {
    return c < 0x80 && (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~');
}

} // namespace

std::string hexEncode(std::string_view data) {
    return fmt::format("{:02x}", fmt::join(asBytes(data), ""));
}

std::optional<std::string> hexDecode(std::string_view text) {
    std::string data;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto byte = hexByte(text.substr(i, 2));
        if (!byte) {
            return std::nullopt;
        }
        data += *byte;
    }
    return data;
}

std::string base64Encode(std::string_view data) {
    // Four characters for each three bytes begun, and one for the zero that OpenSSL appends: 4
    // bytes need 8 + 1. The returned length leaves that zero out.
    Bytes text((data.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), asBytes(data).data(), static_cast<int>(data.size())));
    return std::string(asText(text));
}

std::optional<std::string> base64Decode(std::string_view text) {
    const auto padding = text.substr(std::min(text.find('='), text.size()));
    // From the first "=" on, only "", "=" or "==" may follow, so "TQ=a" is refused.
    if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) {
        return std::nullopt;
    }
    if (text.empty()) {
        return std::string();
    }
    Bytes data(text.size() / 4 * 3);
    if (EVP_DecodeBlock(data.data(), asBytes(text).data(), static_cast<int>(text.size())) != std::ssize(data)) {
        return std::nullopt;
    }
    // OpenSSL counts padding as zero bytes: "TQ==" decodes to 3, of which 2 are cut to leave "M".
    data.resize(data.size() - padding.size());
    return std::string(asText(data));
}

std::string percentEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        encoded += isUnreserved(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const auto byte = text[i] == '%' ? hexByte(text.substr(i + 1, 2)) : std::nullopt) {
            decoded += *byte;
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::map<std::string, std::string> parseQuery(std::string_view query) {
    std::map<std::string, std::string> pairs;
    while (!query.empty()) {
        // Split before decoding, so an escaped "&" or "=" stays inside its key or value. "a=b=c"
        // gives "a" the value "b=c", a bare "a" gives it an empty one, and "=b" is skipped.
        const auto pair = query.substr(0, query.find('&'));
        const auto key = pair.substr(0, pair.find('='));
        if (!key.empty()) {
            pairs.emplace(percentDecode(key), percentDecode(pair.substr(std::min(key.size() + 1, pair.size()))));
        }
        query.remove_prefix(std::min(pair.size() + 1, query.size()));
    }
    return pairs;
}

} // namespace zandrel
