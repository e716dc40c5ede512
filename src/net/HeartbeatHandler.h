#pragma once

#include "engine/core/Subscription.h"

#include <cstdint>
#include <vector>

namespace zandrel {

class SessionManager;

/// Keeps quiet connections alive and has dead ones closed. A connection that falls silent gets heartbeats after
/// about 9 and 18 seconds, and is closed a second later.
class HeartbeatHandler {
public:
    explicit HeartbeatHandler(SessionManager& manager);

    /// Checks at once, and then every second.
    void startTimer();
    void onDestroy() { timer_.cancel(); }

    /// Starts to watch the port, with a first heartbeat.
    void addConnectionId(std::uint16_t port);
    void removeConnectionId(std::uint16_t port);
    /// Takes any packet as a sign of life. True for a heartbeat's reply, which no session needs to see.
    bool onSocketEvent(std::uint16_t port, std::uint16_t main, std::uint16_t sub);
    bool HaveLoginConnect() const;

private:
    /// Times are milliseconds.
    struct Watched {
        std::uint16_t port;
        std::int64_t lastActivity; ///< The later of the last heartbeat and the last packet received.
        std::int64_t lastReceived;
    };

    void run();
    void check(std::uint16_t port);
    void sendHeartbeat(std::uint16_t port);
    Watched* find(std::uint16_t port);
    bool isLogin(std::uint16_t port) const;

    SessionManager& manager_;
    std::vector<Watched> watched_;
    Subscription timer_;
};

} // namespace zandrel
