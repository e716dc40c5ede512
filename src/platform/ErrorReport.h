#pragma once

#include <string_view>

namespace zandrel::ExternalFun {

/// Sends `message` to the web API's error log with the channel number and the player's id. The reply is ignored.
void reportCash(std::string_view message);
/// The same for a text too long for an address.
void reportCashByPost(std::string_view message);

} // namespace zandrel::ExternalFun
