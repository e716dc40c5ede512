#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zandrel {

/// A web-socket client for "ws://" and "wss://" addresses. Handlers run on later frames and may destroy the socket;
/// none runs after its destruction.
class WebSocket {
public:
    enum class State { Connecting, Open, Closing, Closed };
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(const std::string& message, bool binary)> onMessage;
        /// Last, whatever ended the link.
        std::function<void()> onClose;
        std::function<void(const std::string& error)> onError;
    };

    /// Null when `url` is no web-socket address.
    static std::unique_ptr<WebSocket> open(std::string_view url, Handlers handlers);
    virtual ~WebSocket() = default;

    virtual State state() const = 0;
    /// False unless the socket is open.
    virtual bool send(std::string message, bool binary = false) = 0;
    virtual void close() = 0;
};

} // namespace zandrel
