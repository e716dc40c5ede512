#pragma once

#include "engine/io/TcpClient.h"
#include "net/SocketError.h"
#include "protocol/InputStream.h"
#include "protocol/OutPutStream.h"

namespace zandrel {

/// A connection passes from `Die` through `Connect` to `Active`, and ends in `Disconnect`, after `Error` if it failed.
enum class ConnectionState { Die = -3, Disconnect = -2, Error = -1, Connect = 0, Active = 1 };

/// One enciphered link to one server port. It never reopens. It must be owned by a `shared_ptr`, because its owner
/// may close and drop it inside any of its reports.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    struct Handlers {
        /// Every change of state. Only `Error` carries what failed.
        std::function<void(ConnectionState, const SocketError& error)> onSocketMessage;
        /// After the report of `Active`, unless that closed the connection.
        std::function<void()> onConnectCompeleted;
        std::function<void(const InputStream&)> onSocketEvent;
    };

    explicit Connection(Handlers handlers);

    void onCreateSocket(const std::string& host, std::uint16_t port);
    /// Delivers some of the waiting events. An exception from a handler is reported and costs only its own event.
    void dispatchNetEvent();
    /// False only when dispatchNetEvent would deliver nothing.
    [[nodiscard]] bool hasNetEvents() const { return client_.hasEvents(); }
    /// False when the connection is closed, or the write failed it.
    bool sendSocketData(const OutPutStream& packet);
    void onSocketError(const SocketError& error);
    /// Harmless when already closed.
    void onCloseSocket();

    std::uint16_t getId() const { return port_; }
    ConnectionState getSocketState() const { return state_; }
    bool isSocketServer() const { return client_.isOpen(); }

    /// The session whose making opened this connection, and which alone may close it.
    void bindSession(std::uint64_t sessionId) { boundSession_ = sessionId; }
    std::optional<std::uint64_t> getBindSession() const { return boundSession_; }

private:
    void onSocketCallBack(const TcpEvent& event);
    void onConnected();
    void onPacket(ByteView packet);
    void setSocketState(ConnectionState state, const SocketError& error = {});

    Handlers handlers_;
    TcpClient client_;
    ConnectionState state_ = ConnectionState::Die;
    std::string host_;
    std::uint16_t port_ = 0;
    std::optional<std::uint64_t> boundSession_;
};

} // namespace zandrel
