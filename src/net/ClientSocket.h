#pragma once

#include "engine/core/Subscription.h"
#include "engine/io/TcpClient.h"
#include "protocol/InputStream.h"
#include "protocol/Limits.h"
#include "protocol/OutPutStream.h"

#include <functional>
#include <memory>
#include <string>

namespace zandrel {

/// A socket of its own, outside `SessionManager`: no heartbeat, no held packets, no reconnection. It reports each
/// received packet and its own state to one callback, the state as a packet of main `yl::MAIN_SOCKET_INFO`: sub
/// `SUB_SOCKET_CONNECT` when the link is up, `SUB_SOCKET_ERROR` with a word error code when it failed, and
/// `SUB_SOCKET_CLOSE` when it closed. Nothing is reported from inside a call to the socket: even a connect that cannot
/// start is told in a later frame. The owner may release and drop the socket inside its own callback; the memory goes
/// when that delivery is over.
class ClientSocket : public std::enable_shared_from_this<ClientSocket> {
public:
    using Callback = std::function<void(InputStream&)>;

    /// The word of a `SUB_SOCKET_ERROR`.
    enum ErrorCode : std::uint16_t {
        ERROR_CONNECT = yl::SOCKET_ERROR_CONNECT,
        ERROR_BROKEN = yl::SOCKET_ERROR_BROKEN,
        ERROR_TIMEOUT = yl::SOCKET_ERROR_TIMEOUT,
    };

    static std::shared_ptr<ClientSocket> createSocket(Callback callback);
    ~ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    /// Starts to connect. False, with the error reported later, when the address cannot be used or the socket was
    /// released.
    bool connectSocket(const std::string& host, std::uint16_t port);
    /// False when the link is not up or the write failed.
    bool sendData(const OutPutStream& packet);
    /// Closes the link and stops every report, also those already waiting. Harmless twice.
    void relaseSocket();

    /// Milliseconds the owner allows the link to stay idle and to wait for an answer. The socket keeps them for
    /// whoever asks; it closes no link by itself on their account.
    void setovertime(std::int64_t milliseconds) { overTime_ = milliseconds; }
    void setwaittime(std::int64_t milliseconds) { waitTime_ = milliseconds; }
    std::int64_t overtime() const { return overTime_; }
    std::int64_t waittime() const { return waitTime_; }

    bool isConnected() const { return client_.isOpen(); }
    bool isReleased() const { return released_; }

private:
    explicit ClientSocket(Callback callback);

    void pump();
    void onTcpEvent(const TcpEvent& event);
    void reportState(std::uint16_t sub, std::optional<std::uint16_t> code = std::nullopt);
    void deliver(ByteView packet);

    Callback callback_;
    TcpClient client_;
    Subscription pump_;
    std::optional<std::uint16_t> pendingError_;
    std::int64_t overTime_ = 0;
    std::int64_t waitTime_ = 0;
    bool released_ = false;
};

} // namespace zandrel
