#pragma once

#include "engine/core/Singleton.h"
#include "net/HeartbeatHandler.h"
#include "net/Session.h"

#include <map>

namespace zandrel {

class Connection;
enum class ConnectionState;

struct ServerAddress {
    std::string ip;
    std::uint16_t port = 0;
};

/// Owns all socket traffic: one connection and any number of sessions a port. Beside the login server's connection
/// there is at most one other. The manager never retries by itself; sends, sessions and the scene policy reopen.
/// A handler may end sessions and connections, but must not destroy the manager.
class SessionManager : public Singleton<SessionManager> {
public:
    SessionManager();
    ~SessionManager();

    /// A new session on the login connection, which is opened if there is none. It ends with `view`; never, if null.
    template <std::derived_from<Session> Frame>
    std::shared_ptr<Frame> createLoginSession(typename Frame::Callback callback, Anchor* view) {
        return createGameSession<Frame>({loginAddress_, loginPort_}, std::move(callback), view);
    }

    /// A session on that server. Opening its connection closes any other game connection. A `reusable` class gets its
    /// earlier object back; for any other, the port's earlier sessions are forgotten.
    template <std::derived_from<Session> Frame>
    std::shared_ptr<Frame> createGameSession(const ServerAddress& server, typename Frame::Callback callback,
                                             Anchor* view) {
        auto session = createGameSession<Frame>(server, view);
        session->setCallBack(std::move(callback));
        return session;
    }
    /// A session with no owner to tell.
    template <std::derived_from<Session> Frame>
    std::shared_ptr<Frame> createGameSession(const ServerAddress& server, Anchor* view) {
        const auto make = [this] { return std::make_shared<Frame>(*this); };
        const std::type_info* reusableClass = Frame::reusable ? &typeid(Frame) : nullptr;
        return std::static_pointer_cast<Frame>(createSession(server, make, reusableClass, view));
    }

    std::uint16_t loginPort() const { return loginPort_; }
    const std::string& loginAddress() const { return loginAddress_; }
    /// The host of the next login connection.
    void setLoginAddress(std::string host) { loginAddress_ = std::move(host); }
    HeartbeatHandler& heartbeat() { return heartbeat_; }
    /// Whether any connection has received something, or changed its state, that the pump has yet to deliver.
    [[nodiscard]] bool hasNetEvents() const;
    const Lifetime& lifetime() const { return lifetime_; }

    /// Tells the session of its port's active connection, or opens one.
    void bindConnection(Session& session);
    void removeSession(const Session& session);
    /// Closes the connection of a game server's session.
    void closeSession(const Session& session);
    /// Closes the session's connection if the making of that session opened it.
    void closeSessionById(const Session& session);
    std::size_t sessionCount() const;

    bool onConnectionIsActive(std::uint16_t port) const;
    /// With the link down this reopens it, unless the application is in the background. A login packet is then held
    /// for up to ten seconds; any other is dropped.
    void sendSocketData(std::uint16_t port, const OutPutStream& packet);
    /// Opens the port on the host last given for it. False when it has a connection, even one still opening.
    bool newConnection(std::uint16_t port);
    /// Closes the port as failed.
    void closeConnection(std::uint16_t port);

    /// Applies the policy of `yl::SCENE_PLAZA` or `yl::SCENE_GAME`; other tags have none.
    void onChangeScene(int sceneTag);
    /// The lobby has only the login connection.
    void onChangePlazaScene();
    /// A game has no login connection.
    void onChangeGameScene();
    /// Closes everything and stops the heartbeats. Until the return, only a session that logs on opens a link.
    void onEnterBackground();
    /// Restarts the heartbeats. Reopening is left to the caller.
    void onBackgroundTurnBack();
    /// Ends every session and connection, with no report to any owner.
    void onDestroy();

private:
    using SessionList = std::vector<std::shared_ptr<Session>>;

    struct HeldPacket {
        std::int64_t second;
        OutPutStream packet;
    };

    std::shared_ptr<Session> createSession(const ServerAddress& server,
                                           const std::function<std::shared_ptr<Session>()>& make,
                                           const std::type_info* reusableClass, Anchor* view);
    std::shared_ptr<Session> takeGameSession(const std::type_info& sessionClass);
    SessionList sessionsOf(std::uint16_t port) const;
    bool isServing(const Session& session, std::uint16_t port) const;
    void forEachSession(std::uint16_t port, const std::function<void(Session&)>& tell);

    std::shared_ptr<Connection> connectionOf(std::uint16_t port) const;
    std::vector<std::uint16_t> openPorts() const;
    void closePort(std::uint16_t port);
    void closeGameConnections();
    void closeEverything();
    void pump();

    void onSocketMessage(std::uint16_t port, ConnectionState state, const SocketError& error);
    void onClosed(std::uint16_t port);
    void onActive(std::uint16_t port);
    void onConnectCompeleted(std::uint16_t port);
    void onDispath(std::uint16_t port, const InputStream& packet);
    void noteLinkLost();
    void noteLinkBack();

    std::string loginAddress_;
    std::uint16_t loginPort_;
    std::map<std::uint16_t, std::string> gameHosts_;
    std::map<std::uint16_t, std::shared_ptr<Connection>> connections_;
    std::map<std::uint16_t, SessionList> sessions_; ///< Oldest first.
    std::vector<HeldPacket> heldPackets_;
    bool inBackground_ = false;
    std::uint64_t lastSessionId_ = 0;
    /// When a running game lost its link, in seconds since the epoch.
    std::optional<std::int64_t> reconnectStart_;
    HeartbeatHandler heartbeat_;
    Subscription pump_;
    Lifetime lifetime_;
};

} // namespace zandrel
