#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// The mailbox. The list reply is a run of `tagAccountMessage`.
inline namespace CMD_LogonServer {

using CMD_GP_GetAccountMessage = CMD_GP_Credentials;

/// Asks for one mail's text, or claims its attachment.
struct CMD_GP_GetAccountMessageReward {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::uint32_t dwMessageID{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_GetAccountMessageReward::dwUserID),
                    field("szDynamicPass", &CMD_GP_GetAccountMessageReward::szDynamicPass, yl::LEN_PASSWORD),
                    field("dwMessageID", &CMD_GP_GetAccountMessageReward::dwMessageID));
};

struct CMD_GP_UpdateAccountMessage {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::uint32_t dwMessageID{};
    std::uint8_t cbMessageStatus{}; ///< 1: read.

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_UpdateAccountMessage::dwUserID),
                    field("szDynamicPass", &CMD_GP_UpdateAccountMessage::szDynamicPass, yl::LEN_PASSWORD),
                    field("dwMessageID", &CMD_GP_UpdateAccountMessage::dwMessageID),
                    field("cbMessageStatus", &CMD_GP_UpdateAccountMessage::cbMessageStatus));
};

struct CMD_GP_GetMessageContentResult {
    std::uint32_t dwMessageID{};
    std::string szMessage{};

    static constexpr auto fields =
        descriptors(field("dwMessageID", &CMD_GP_GetMessageContentResult::dwMessageID),
                    field("szMessage", &CMD_GP_GetMessageContentResult::szMessage, restOfBody));
};

struct CMD_GP_GetMessageReward_result {
    std::int64_t lRewardCount{}; ///< Hundredths of a rupee.

    static constexpr auto fields = descriptors(field("lRewardCount", &CMD_GP_GetMessageReward_result::lRewardCount));
};

} // namespace CMD_LogonServer
} // namespace zandrel
