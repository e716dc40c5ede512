#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {
class Json;
}

/// The one-time codes that are sent by SMS. Every code button shares one clock and applies its own cool-down to it.
namespace zandrel::smsCode {

enum class Purpose { Login = 1, Binding };

/// The country code and the ten digits: how the servers name a phone.
std::string accountOf(std::string_view number);
/// The signed query of the web action "GetCode_New". A code for the withdrawal phone names no purpose.
std::string query(const std::string& account, std::optional<Purpose> purpose = {});
/// What to tell the player about that action's reply, translated. It may be empty.
std::string replyText(const Json& reply);

void startCoolDown();
/// The seconds left of a cool-down of `length` seconds; 0 once it is over.
std::int64_t coolDownLeft(std::int64_t length);

} // namespace zandrel::smsCode
