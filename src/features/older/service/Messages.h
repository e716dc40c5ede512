#pragma once

#include "protocol/ProfileRecords.h"

#include <optional>
#include <string>

namespace zandrel {

/// The rules of the older messages screen, which need no scene.
namespace messages {

inline constexpr int pageSize = 10;
inline constexpr int longestFeedback = 140;

// Values of `cbRead`.
inline constexpr std::uint8_t unread = 0;
inline constexpr std::uint8_t read = 1;
inline constexpr std::uint8_t playersOwn = 2;

/// Pages for `total` messages: 0 for none, 2 for 11.
int pageCount(std::uint32_t total);

/// The key of the reason why `text` cannot go to customer service, by the units of stringLen.
std::optional<std::string> feedbackObjection(const std::string& text);

/// What a row shows of a message: the player's own text for one that the player sent.
const std::string& rowText(const tagShortMessage& message);
/// The key of the sender label.
std::string senderKey(const tagShortMessage& message);

} // namespace messages
} // namespace zandrel
