#pragma once

#include "engine/io/Bytes.h"
#include "engine/io/Reactor.h"

#include <functional>
#include <memory>
#include <string>

namespace zandrel {

/// One TCP link as plain bytes. Its handlers run inside the reactor's `poll` and may destroy the stream; none runs
/// after `close` or destruction. It must not outlive its reactor.
class TcpStream {
public:
    struct Handlers {
        /// Only for a stream made by `connect`: 0, or the system's error number.
        std::function<void(int status)> onConnected;
        std::function<void(ByteView)> onData;
        /// The peer closed the link or it broke.
        std::function<void(int status)> onClosed;
    };
    struct Socket;

    static std::unique_ptr<TcpStream> connect(Reactor& reactor, const std::string& host, std::uint16_t port,
                                              Handlers handlers);
    explicit TcpStream(std::shared_ptr<Socket> socket);
    ~TcpStream();

    /// Starts reading an accepted stream.
    void start(Handlers handlers);
    bool isOpen() const;
    /// Sends at once what the system takes and queues the rest. False when the link is not open, or the peer has long
    /// stopped reading.
    bool write(ByteView bytes);
    /// What was written still goes out.
    void close();

private:
    std::shared_ptr<Socket> socket_;
};

/// Accepts links on 127.0.0.1 only. It must not outlive its reactor.
class TcpListener {
public:
    using Handler = std::function<void(std::unique_ptr<TcpStream>)>;

    /// Port 0 picks a free one. Throws std::runtime_error, naming the port, when it is taken.
    TcpListener(Reactor& reactor, std::uint16_t port, Handler onAccept);
    ~TcpListener();

    std::uint16_t port() const;
    /// While not accepting, connects are refused and the port stays reserved.
    void setAccepting(bool accepting);

private:
    struct Acceptor;
    std::shared_ptr<Acceptor> acceptor_;
};

} // namespace zandrel
