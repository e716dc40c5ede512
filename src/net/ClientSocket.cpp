/*
 * Passes the events of one TCP link to its owner's callback, from a scheduler task that runs once
 * a frame. The task calls pump, which first reports an error kept by a failed connectSocket and
 * then lets the client deliver a limited number of events. Those are sorted into packets, handed
 * on as they are, and state changes, which are built into packets of their own. Releasing the
 * socket cancels the task and clears the callback, and released_ refuses later use.
 */
#include "net/ClientSocket.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/Settings.h"
#include "net/SocketError.h"

#include <cerrno>

namespace zandrel {

namespace {

/// Keeps one busy socket from stalling the frame.
constexpr std::size_t eventsPerTurn = 64;

} // namespace

std::shared_ptr<ClientSocket> ClientSocket::createSocket(Callback callback) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<ClientSocket> socket(new ClientSocket(std::move(callback)));
    // Every frame, but a loop that wakes when a socket receives need not turn for a socket with nothing to report.
    const std::weak_ptr weak(socket);
    // The socket owns this task through pump_, so the task holds it weakly; a strong reference
    // would form a cycle and keep the socket alive until its release.
    socket->pump_ = scheduler().every(
        0,
        [weak] {
            if (const auto self = weak.lock()) {
                self->pump();
            }
        },
        [weak] {
            const auto self = weak.lock();
            return self && (self->pendingError_ || (!self->released_ && self->client_.hasEvents()));
        });
    return socket;
}

ClientSocket::ClientSocket(Callback callback) : callback_(std::move(callback)) {}

ClientSocket::~ClientSocket() = default;

bool ClientSocket::connectSocket(const std::string& host, std::uint16_t port) {
    if (released_) {
        return false;
    }
    // A new attempt drops an error of the previous one that has not been reported yet.
    pendingError_.reset();
    if (host.empty() || port == 0) {
        client_.close();
        pendingError_ = ERROR_CONNECT;
        return false;
    }
    client_.open(host, port, [this](const TcpEvent& event) { onTcpEvent(event); });
    return true;
}

bool ClientSocket::sendData(const OutPutStream& packet) {
    return !released_ && client_.write(packet.build());
}

void ClientSocket::relaseSocket() {
    released_ = true;
    pendingError_.reset();
    client_.close();
    pump_.cancel();
    callback_ = nullptr;
}

void ClientSocket::pump() {
    // The owner may drop its reference inside a report; this one keeps the socket until the delivery is over.
    const auto self = shared_from_this();
    // Emptied before the report, because the callback may call connectSocket again and leave a new
    // error, which must survive until the next frame.
    if (const auto code = std::exchange(pendingError_, std::nullopt)) {
        reportState(yl::SUB_SOCKET_ERROR, code);
    }
    // The report above may have released the socket.
    if (!released_) {
        client_.dispatch(eventsPerTurn);
    }
}

void ClientSocket::onTcpEvent(const TcpEvent& event) {
    switch (event.kind) {
    case TcpEvent::Kind::Packet: deliver(event.packet); break;
    case TcpEvent::Kind::ConnectAnswer:
        if (event.status == 0) {
            // The cipher starts before the report, so that a packet sent from inside the callback
            // is already enciphered.
            client_.startCipher(
                makeChannelCipher(toCipherBlock(settings().channelKey), toCipherBlock(settings().channelVector)));
            reportState(yl::SUB_SOCKET_CONNECT);
        } else {
            reportState(yl::SUB_SOCKET_ERROR, socketErrorCode(event));
        }
        break;
    case TcpEvent::Kind::ConnectionLost:
        // A loss without an error code counts as a plain close.
        if (const auto code = socketErrorCode(event)) {
            reportState(yl::SUB_SOCKET_ERROR, code);
        } else {
            reportState(yl::SUB_SOCKET_CLOSE);
        }
        break;
    }
}

void ClientSocket::reportState(std::uint16_t sub, std::optional<std::uint16_t> code) {
    OutPutStream status(yl::MAIN_SOCKET_INFO, sub);
    if (code) {
        status.pushword(*code);
    }
    const auto bytes = status.build();
    const Bytes copy(bytes.begin(), bytes.end());
    if (callback_) {
        // The copy keeps the function alive while it runs, since relaseSocket may clear callback_
        // from inside it.
        const Callback callback = callback_;
        InputStream in(copy);
        guarded("club socket state", [&] { callback(in); });
    }
}

void ClientSocket::deliver(ByteView packet) {
    InputStream in(packet);
    // The owner could not tell such a packet from the socket's own state reports.
    if (in.getmain() == yl::MAIN_SOCKET_INFO) {
        log::warn("a server sent a packet under the socket's own main command; dropped");
        return;
    }
    if (callback_) {
        const Callback callback = callback_;
        guarded("club socket packet", [&] { callback(in); });
    }
}

} // namespace zandrel
