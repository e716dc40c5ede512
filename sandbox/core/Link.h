#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Subscription.h"
#include "engine/io/ChannelCipher.h"
#include "engine/io/FrameReader.h"
#include "engine/io/TcpStream.h"
#include "protocol/Codec.h"

#include <deque>
#include <functional>

namespace zandrel::sandbox {

class PacketServer;

/// One client's connection to a PacketServer. Keep it as a `Weak<Link>`, which turns null when the link closes.
class Link {
public:
    Link(PacketServer& server, std::unique_ptr<TcpStream> stream);

    /// Whom the link is known to serve; 0 until a module says. On the login server, only a login or a proof does.
    std::uint32_t userId = 0;
    /// On the login server: a request that came before anything proved whom the link serves, to be handled (with
    /// true) once something does, in the order they came, or refused (with false) at its deadline.
    struct Held {
        double deadline = 0; ///< On the monotonic clock.
        std::function<void(bool proven)> handle;
    };
    std::deque<Held> heldUntilProven;
    /// On the login server: a login elsewhere took the link's player, so that it serves nobody until a login on it.
    bool retired = false;
    /// On the login server: the newest request that came on the link other than a heartbeat, header and body.
    Bytes lastRequest;

    const Lifetime& lifetime() const { return lifetime_; }
    bool isOpen() const { return lifetime_.isAlive(); }
    PacketServer& server() const { return server_; }

    /// On a closed link these do nothing.
    void send(const OutPutStream& packet);
    void send(std::uint16_t main, std::uint16_t sub) { send(OutPutStream(main, sub)); }
    template <typename Record>
    void send(std::uint16_t main, std::uint16_t sub, const Record& record) {
        OutPutStream packet(main, sub);
        write_netdata(packet, record);
        send(packet);
    }
    /// Enciphers and sends bytes that need not be a whole or a sound packet.
    void sendBytes(Bytes bytes);
    void close();

private:
    friend class PacketServer;

    void receive(ByteView bytes);
    void hold(Bytes bytes, bool asNewPiece);
    void writeHeldPiece();
    /// Onto the socket, once what the bytes may tell of is saved.
    void put(Bytes bytes);

    PacketServer& server_;
    std::unique_ptr<TcpStream> stream_;
    std::unique_ptr<ChannelCipher> cipher_;
    FrameReader frames_;
    /// What a split or a join keeps back; one piece goes out at each beat of `pacer_`.
    std::deque<Bytes> held_;
    Subscription pacer_;
    /// The client's packets that a slow server has not handled yet, each with the moment it is handled, in the order
    /// they came: a later one waits for those before it, as a stream's bytes do.
    std::deque<std::pair<double, Bytes>> waiting_;
    Subscription waitingTimer_;
    Lifetime lifetime_;
};

} // namespace zandrel::sandbox
