#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Where this install came from: a campaign or none, and the player who shared the link.
namespace zandrel::installSource {

/// "1" for an install that a campaign brought, "0" for an organic one, "-1" when that is not known.
std::string getAttributionResult();
/// The attribution in the host's answer about the deferred link. One that says nothing counts as organic.
std::string attributionOfDelayLink(const std::string& answer);
/// Reports the logged-in player's attribution, asking the host for it if need be. `onAnswer` learns whether the server
/// took the report.
void report(std::function<void(bool accepted)> onAnswer);

/// The game id that follows the share marker in a clipboard text.
std::optional<std::int64_t> referrerInText(std::string_view text);
/// Finds the referrer's game id and stores it for the login requests. The host answers on later frames.
void BindUpClassId();

} // namespace zandrel::installSource
