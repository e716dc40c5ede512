/*
 * Passes the events of one socket on to signals that many listeners can join. When the peer
 * closes, the listeners hear of it first, then close() gives up the socket and removes them; the
 * object never becomes ready again.
 */
#include "foundation/WebSockets.h"

#include "engine/core/Log.h"

namespace zandrel {

WebSockets::WebSockets(std::string_view url)
    : socket_(WebSocket::open(url, {
                                       .onOpen = [this] { onOpen.emit(); },
                                       .onMessage = [this](const auto& text, bool) { onMessage.emit(text, lastSent_); },
                                       .onClose = [this] { closedByPeer(); },
                                       .onError = [this](const auto& error) { onError.emit(error); },
                                   })) {}

bool WebSockets::isReady() const {
    return socket_ && socket_->state() == WebSocket::State::Open;
}

bool WebSockets::send(std::string data, MessageType messageType) {
    if (!isReady()) {
        log::warn("WebSockets:send() - socket is't ready");
        return false;
    }
    lastSent_ = messageType;
    return socket_->send(std::move(data), messageType == BINARY_ARRAY_MESSAGE);
}

void WebSockets::close() {
    // Emptying the member first makes isReady false while the socket closes, and a repeated close
    // finds nothing to do.
    if (const auto socket = std::move(socket_)) {
        socket->close();
    }
    onOpen.clear();
    onMessage.clear();
    onClose.clear();
    onError.clear();
}

void WebSockets::closedByPeer() {
    // A listener may destroy this object, so its members are touched afterwards only if it still
    // lives.
    const auto alive = lifetime_.watch();
    onClose.emit();
    if (alive) {
        close();
    }
}

} // namespace zandrel
