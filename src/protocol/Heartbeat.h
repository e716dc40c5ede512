#pragma once

#include "protocol/CMD_LogonServer.h"

namespace zandrel {

/// The commands of one kind of heartbeat. The request's body is the user id, 0 before a login; the reply's is not read.
struct HeartbeatCommands {
    std::uint16_t main;
    std::uint16_t request;
    std::uint16_t reply;
};

inline constexpr HeartbeatCommands logonHeartbeat{MDM_GP_USER_SERVICE, SUB_GP_HEARTBEAT_PACK, SUB_GP_HEARTBEAT_RESULT};
/// Of every server but the login server.
inline constexpr HeartbeatCommands gameHeartbeat{100, 510, 511};

} // namespace zandrel
