#pragma once

// Nothing in this build opens a web socket through this class. What would is a live-chat page of customer service,
// which needs a socket whose opening, messages, closing and errors several listeners hear.

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/io/WebSocket.h"

#include <optional>

namespace zandrel {

/// A web socket with any number of listeners. For an address that makes no socket it stays silent and never ready.
class WebSockets {
public:
    enum MessageType { TEXT_MESSAGE, BINARY_MESSAGE, BINARY_ARRAY_MESSAGE };

    explicit WebSockets(std::string_view url);

    [[nodiscard]] bool isReady() const;
    /// Only BINARY_ARRAY_MESSAGE goes out as a binary frame. False when the socket is not ready.
    bool send(std::string data, MessageType messageType = TEXT_MESSAGE);
    /// Also removes every listener.
    void close();

    Signal<> onOpen;
    /// With the type of the last message sent.
    Signal<const std::string&, std::optional<MessageType>> onMessage;
    Signal<> onClose;
    Signal<const std::string&> onError;

private:
    void closedByPeer();

    std::unique_ptr<WebSocket> socket_;
    std::optional<MessageType> lastSent_;
    Lifetime lifetime_;
};

} // namespace zandrel
