#pragma once

#include "protocol/CMD_Struct.h"

#include <optional>

namespace zandrel {

/// A mail of the list, and its text once that has been fetched.
struct Mail : tagAccountMessage {
    std::optional<std::string> szMessage{};

    /// Whatever its deadline.
    [[nodiscard]] bool hasOpenReward() const { return cbIsReceive == 0 && lRewardCount > 0; }
};

/// From now to a local time; negative once it has passed. A record that is no date counts as now.
std::int64_t secondsUntil(const SYSTEMTIME& time);
/// The whole days between that time and now, in either direction.
std::int64_t getDateNum(const SYSTEMTIME& time);

/// Cuts every `$$...$$` block out of `text`, and gives the "whatsapp" of the JSON object in the first.
std::optional<std::string> takeWhatsAppLink(std::string& text);

} // namespace zandrel
