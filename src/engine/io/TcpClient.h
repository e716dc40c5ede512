#pragma once

#include "engine/io/ChannelCipher.h"
#include "engine/io/FrameReader.h"

#include <functional>
#include <memory>
#include <string>

namespace zandrel {

struct TcpEvent {
    enum class Kind { ConnectAnswer, Packet, ConnectionLost };

    Kind kind = Kind::Packet;
    /// 0 for a link that came up, else the system's error number: ETIMEDOUT for the connect time-out, EPROTO for a
    /// frame of impossible size, ENOBUFS for a link dropped with more waiting than it holds, the waiting bytes with it.
    int status = 0;
    /// One whole frame, deciphered, beginning with its header.
    Bytes packet;
};

struct TcpOptions {
    Framing framing;
    /// Seconds on the engine's clock.
    double connectTimeout = 8;
};

/// A client connection that carries frames. Events wait until `dispatch` asks for them. It never reconnects by itself.
class TcpClient {
public:
    using Handler = std::function<void(const TcpEvent&)>;

    explicit TcpClient(TcpOptions options = {});
    ~TcpClient();

    /// Closes any earlier link and starts to connect.
    void open(const std::string& host, std::uint16_t port, Handler handler);
    /// Enciphers all that is written from now on, and deciphers all not yet delivered. Call it from the connect answer.
    void startCipher(std::unique_ptr<ChannelCipher> cipher);
    /// From a good connect answer until the loss has been delivered, or `close`.
    bool isOpen() const;
    /// False when the link is not open or has broken.
    bool write(ByteView bytes);
    /// Drops the undelivered events.
    void close();

    /// Delivers up to `limit` events in order. The handler may close, reopen or destroy this object. An exception from
    /// it passes through, and the remaining events wait for the next call.
    void dispatch(std::size_t limit);
    /// Whether `dispatch` may find anything to deliver: false only when it would deliver nothing.
    [[nodiscard]] bool hasEvents() const;

private:
    struct Link;

    TcpOptions options_;
    std::shared_ptr<Link> link_;
};

} // namespace zandrel
