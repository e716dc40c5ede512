#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

/// Two lower-case digits a byte.
std::string hexEncode(std::string_view data);
std::optional<std::string> hexDecode(std::string_view text);

/// The standard alphabet, padded, on one line.
std::string base64Encode(std::string_view data);
std::optional<std::string> base64Decode(std::string_view text);

/// Escapes all but letters, digits and "-._~"; a space becomes "%20".
std::string percentEncode(std::string_view text);
/// Also turns "+" into a space. A "%" that starts no escape stays.
std::string percentDecode(std::string_view text);

/// The decoded pairs of "a=1&b=2". Of a repeated key the first value counts.
std::map<std::string, std::string> parseQuery(std::string_view query);

} // namespace zandrel
