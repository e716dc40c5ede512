#pragma once

#include "engine/io/TcpClient.h"
#include "protocol/Limits.h"

#include <cerrno>
#include <optional>
#include <string>

namespace zandrel {

/// What a link tells of its failure: a text for the log or the player, and the word code of the failure where the
/// link knows one (`yl::SOCKET_ERROR_CONNECT`, `SOCKET_ERROR_BROKEN`, `SOCKET_ERROR_TIMEOUT`). A link that was
/// closed on purpose, such as after a silent heartbeat, has neither.
struct SocketError {
    std::string message;
    std::optional<std::uint16_t> code;
};

/// The word code of a failed connect or of a broken link; none for a link that merely closed.
inline std::optional<std::uint16_t> socketErrorCode(const TcpEvent& event) {
    if (event.kind == TcpEvent::Kind::ConnectAnswer && event.status != 0) {
        return event.status == ETIMEDOUT ? yl::SOCKET_ERROR_TIMEOUT : yl::SOCKET_ERROR_CONNECT;
    }
    if (event.kind == TcpEvent::Kind::ConnectionLost && event.status == EPROTO) {
        return yl::SOCKET_ERROR_BROKEN;
    }
    return std::nullopt;
}

} // namespace zandrel
