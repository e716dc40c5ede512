/*
 * Works out page counts, objections to feedback and the texts of a row from the arguments alone.
 */
#include "features/older/service/Messages.h"

#include "foundation/Text.h"

namespace zandrel::messages {

int pageCount(std::uint32_t total) {
    // Adding 9 before the division rounds up: 20 gives 2, 21 gives 3.
    return static_cast<int>((total + pageSize - 1) / pageSize);
}

std::optional<std::string> feedbackObjection(const std::string& text) {
    if (text.empty()) {
        return "Please enter your content";
    }
    // Exactly 140 units still pass; 141 are refused.
    if (ExternalFun::stringLen(text) > longestFeedback) {
        return "The input text must not exceed 140";
    }
    return std::nullopt;
}

const std::string& rowText(const tagShortMessage& message) {
    return message.cbRead == playersOwn ? message.szSrcContent : message.szContent;
}

std::string senderKey(const tagShortMessage& message) {
    if (message.cbRead == playersOwn) {
        return "NoReply";
    }
    return message.nMessageType == 1 ? "message_from_system" : "message_from_customer";
}

} // namespace zandrel::messages
