#pragma once

#include <cstdint>

namespace zandrel {

/// The login server's main commands, apart from its sub commands (CMD_LogonServer.h): a file that sends to a service
/// but names none of its operations does not depend on the numbers that new operations add.
inline namespace CMD_LogonServer {

inline constexpr std::uint16_t MDM_GP_USER_SERVICE = 3;
inline constexpr std::uint16_t MDM_MB_LOGON = 20;
inline constexpr std::uint16_t MDM_MB_SERVER_LIST = 21;
inline constexpr std::uint16_t MDM_GP_PROPERTY_LIST = 22;
inline constexpr std::uint16_t MDM_GP_PROPERTY = 23;
inline constexpr std::uint16_t MDM_MB_PERSONAL_SERVICE = 200;

} // namespace CMD_LogonServer

} // namespace zandrel
