#pragma once

#include "protocol/CMD_Struct.h"

namespace zandrel {

// The bodies that many of the login server's services share.
inline namespace CMD_LogonServer {

/// The body of a heartbeat, and of the few queries that need no credential.
struct CMD_GP_UserID {
    std::uint32_t dwUserID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_UserID::dwUserID));
};

/// The body of a request that says no more than who asks. The credential is the login reply's `szDynamicPass`.
struct CMD_GP_Credentials {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_Credentials::dwUserID),
                    field("szDynamicPass", &CMD_GP_Credentials::szDynamicPass, yl::LEN_PASSWORD));
};

static_assert(yl::LEN_PASSWORD == yl::LEN_MD5, "requests with either width of the credential share one record");

/// Asks for one page of a list.
struct CMD_GP_PageRequest {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::uint8_t cbPageCapacity{};
    std::uint32_t dwCurPage{}; ///< From 1.

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_PageRequest::dwUserID),
                                               field("szDynamicPass", &CMD_GP_PageRequest::szDynamicPass, yl::LEN_MD5),
                                               field("cbPageCapacity", &CMD_GP_PageRequest::cbPageCapacity),
                                               field("dwCurPage", &CMD_GP_PageRequest::dwCurPage));
};

/// The body of `SUB_GP_OPERATE_SUCCESS` and `SUB_GP_OPERATE_FAILURE`. The client ignores one that has no text.
struct CMD_GP_OperateResult {
    std::int32_t lResultCode{};
    std::int32_t nMessageID{}; ///< The sub command of the request that it answers.
    std::string szDescribe{};  ///< A text or a key of the language table.

    static constexpr auto fields = descriptors(field("lResultCode", &CMD_GP_OperateResult::lResultCode),
                                               field("nMessageID", &CMD_GP_OperateResult::nMessageID),
                                               field("szDescribe", &CMD_GP_OperateResult::szDescribe, restOfBody));
};
static_assert(wireSize<CMD_GP_OperateResult> == 8);

} // namespace CMD_LogonServer
} // namespace zandrel
