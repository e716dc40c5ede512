/*
 * Routes traffic between sessions and connections, both filed by port. A session's request opens a
 * link if its port has none; the link's handlers then report states and packets, which are passed
 * to the sessions of that port. Net events are delivered from the pump. Session callbacks can
 * close links, end sessions or open new ones at almost any step, so loops run over copies and
 * recheck each session before calling it. Opening a game link closes the other game links, while
 * the login link has its own port and a queue for packets that could not be sent.
 */
#include "net/SessionManager.h"

#include "foundation/Definitions.h"
#include "foundation/SceneTags.h"
#include "foundation/Servers.h"
#include "net/Connection.h"
#include "net/NetUser.h"
#include "platform/EventClientTrack.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace zandrel {

namespace {

constexpr double pumpIntervalSeconds = 0.05;
constexpr std::int64_t heldPacketSeconds = 10;

// Rounds up to whole seconds: 1001 ms gives 2, and 1000 ms gives 1. As both ends of an age are
// rounded, a held packet expires after between 9 and 10 real seconds: one held at 12.3 s counts
// from 13, and is too old once the clock passes 22 s.
std::int64_t secondRoundedUp() {
    return (wallClock().nowMillis() + 999) / 1000;
}

/// A beta build starts from the first of its servers, whichever was in use before.
std::string firstLoginAddress() {
    auto& servers = yl::servers();
    if (appdf::BUILD_VERSION == "Beta") {
        servers.selectLogonServer(1);
        servers.HTTP_URL = servers.HTTP_URL_LIST.front();
        if (!servers.HTTP_URL_SHARE_LIST.empty()) {
            servers.HTTP_URL_SHARE = servers.HTTP_URL_SHARE_LIST.front();
        }
    }
    return servers.LOGONSERVER;
}

} // namespace

SessionManager::SessionManager()
    : loginAddress_(firstLoginAddress()), loginPort_(yl::servers().LOGONPORT), heartbeat_(*this),
      // A loop that wakes when a socket receives need not turn for a beat that would find nothing to deliver.
      pump_(scheduler().every(
          pumpIntervalSeconds, [this] { pump(); }, [this] { return hasNetEvents(); })) {}

SessionManager::~SessionManager() {
    lifetime_.end();
}

std::shared_ptr<Session> SessionManager::createSession(const ServerAddress& server,
                                                       const std::function<std::shared_ptr<Session>()>& make,
                                                       const std::type_info* reusableClass, Anchor* view) {
    const bool isGame = server.port != loginPort_;
    if (isGame) {
        // Stored before the link is opened, because `newConnection` looks the host up by port.
        gameHosts_[server.port] = server.ip;
    }
    // First, so that a session about to be reused hears of its old connection's closure under its old port.
    const bool opened = newConnection(server.port);

    // Only game sessions are reused; a login session is made anew each time.
    auto session = isGame && reusableClass ? takeGameSession(*reusableClass) : nullptr;
    if (session) {
        // A link opened just now is not up yet, so a reused session must wait for it instead of
        // trusting its old flag.
        session->connectionActive_ = session->connectionActive_ && !opened;
        session->onInitData();
        session->OnResetGameEngine();
    } else {
        session = make();
    }
    if (isGame && !reusableClass) {
        // A game session of a class that is not reusable replaces all others on its port. The loop
        // walks a copy, since `removeSession` changes the list.
        for (const auto& forgotten : sessionsOf(server.port)) {
            removeSession(*forgotten);
        }
    }
    // Filing and the port come before `addTo`: if the view has already ended, `addTo` removes the
    // session at once, and `removeSession` searches the list of the session's port.
    sessions_[server.port].push_back(session);
    session->port_ = server.port;
    // A reused session gets a new number too, so a link bound to its earlier number no longer
    // counts as its own in `closeSessionById`.
    session->id_ = ++lastSessionId_;
    session->addTo(view);
    // Looked up again, because the steps since the opening may have closed the link.
    if (const auto connection = connectionOf(server.port); connection && opened) {
        connection->bindSession(session->id_);
    }
    return session;
}

// Matches the exact class, so an object of a derived class is not taken. The pointer is copied
// before the erase, which would otherwise destroy it.
std::shared_ptr<Session> SessionManager::takeGameSession(const std::type_info& sessionClass) {
    for (auto& [port, list] : sessions_) {
        const auto found = std::ranges::find_if(list, [&](const auto& session) {
            const Session& object = *session;
            return typeid(object) == sessionClass;
        });
        if (port != loginPort_ && found != list.end()) {
            auto session = *found;
            list.erase(found);
            return session;
        }
    }
    return nullptr;
}

void SessionManager::bindConnection(Session& session) {
    if (onConnectionIsActive(session.port_)) {
        session.notifyComplete();
    } else {
        // Does nothing if a link is already on its way up; the session's waiting flag then has
        // `onActive` notify it.
        newConnection(session.port_);
    }
}

void SessionManager::removeSession(const Session& session) {
    auto& list = sessions_[session.port_];
    const auto found = std::ranges::find(list, &session, &std::shared_ptr<Session>::get);
    if (found != list.end()) {
        // The session may be in the middle of one of its own calls.
        runtime().releaseAtFrameEnd(*found);
        list.erase(found);
    }
}

void SessionManager::closeSession(const Session& session) {
    if (session.port_ != loginPort_) {
        closePort(session.port_);
    }
}

// The link remembers the session whose making opened it, and any other session's request is
// ignored.
void SessionManager::closeSessionById(const Session& session) {
    const auto connection = connectionOf(session.port_);
    if (connection && connection->getBindSession() == session.id_) {
        connection->onCloseSocket();
    }
}

std::size_t SessionManager::sessionCount() const {
    std::size_t count = 0;
    for (const auto& [port, list] : sessions_) {
        count += list.size();
    }
    return count;
}

SessionManager::SessionList SessionManager::sessionsOf(std::uint16_t port) const {
    const auto found = sessions_.find(port);
    return found == sessions_.end() ? SessionList() : found->second;
}

// Asked just before each call, because an earlier session's callback may have ended this one or
// moved it to another port.
bool SessionManager::isServing(const Session& session, std::uint16_t port) const {
    return !session.isDie() && std::ranges::count(sessions_.at(port), &session, &std::shared_ptr<Session>::get) > 0;
}

// Goes from the oldest session to the newest, the reverse of the order in which packets are
// offered. Sessions added meanwhile are not told.
void SessionManager::forEachSession(std::uint16_t port, const std::function<void(Session&)>& tell) {
    for (const auto& session : sessionsOf(port)) {
        if (isServing(*session, port)) {
            guarded("session", [&] { tell(*session); });
        }
    }
}

std::shared_ptr<Connection> SessionManager::connectionOf(std::uint16_t port) const {
    const auto found = connections_.find(port);
    return found == connections_.end() ? nullptr : found->second;
}

// Returns a copy of the ports, so that callers can close links, which erases entries, while they
// loop.
std::vector<std::uint16_t> SessionManager::openPorts() const {
    const auto ports = std::views::keys(connections_);
    return {ports.begin(), ports.end()};
}

bool SessionManager::onConnectionIsActive(std::uint16_t port) const {
    const auto connection = connectionOf(port);
    return connection && connection->getSocketState() == ConnectionState::Active;
}

// A packet that the link does not take is held if it is for the login port and dropped otherwise.
// Either way a link is then opened if the port has none.
void SessionManager::sendSocketData(std::uint16_t port, const OutPutStream& packet) {
    if (const auto connection = connectionOf(port); connection && connection->sendSocketData(packet)) {
        return;
    }
    if (port == loginPort_) {
        const std::int64_t now = secondRoundedUp();
        // Expired packets are cleared out here, so the queue cannot grow without end while the
        // link stays down.
        std::erase_if(heldPackets_, [&](const HeldPacket& held) { return now - held.second >= heldPacketSeconds; });
        heldPackets_.push_back({now, packet});
    }
    // A link opened by a send in the background would carry no logon, and on the return it would pass for the
    // session's own, so that nothing logged on again.
    if (!inBackground_) {
        newConnection(port);
    }
}

// True only if this call made the link, which is how `createSession` knows whether to bind it. A
// link still connecting counts as existing.
bool SessionManager::newConnection(std::uint16_t port) {
    if (connections_.contains(port)) {
        return false;
    }
    if (port != loginPort_) {
        closeGameConnections();
    }
    const auto connection = std::make_shared<Connection>(Connection::Handlers{
        [this, port](ConnectionState state, const SocketError& error) { onSocketMessage(port, state, error); },
        [this, port] { onConnectCompeleted(port); },
        [this, port](const InputStream& packet) { onDispath(port, packet); },
    });
    // Closing the other game links runs owners' callbacks, and one of them may have opened this
    // port meanwhile. The entry is made before the socket, so that handlers called during its
    // creation can find the link.
    if (!connections_.try_emplace(port, connection).second) {
        return false;
    }
    const auto gameHost = gameHosts_.find(port);
    // A port without a recorded game host, such as the login port, uses the login address.
    connection->onCreateSocket(gameHost == gameHosts_.end() ? loginAddress_ : gameHost->second, port);
    return true;
}

void SessionManager::closePort(std::uint16_t port) {
    // The local pointer keeps the link alive when the report of its closure erases it from the
    // map.
    if (const auto connection = connectionOf(port)) {
        connection->onCloseSocket();
    }
}

void SessionManager::closeGameConnections() {
    for (const std::uint16_t port : openPorts()) {
        if (port != loginPort_) {
            closePort(port);
        }
    }
}

void SessionManager::closeConnection(std::uint16_t port) {
    closePort(port);
    forEachSession(port, [](Session& session) { session.onConnectionErrorClose({}); });
}

void SessionManager::onChangeScene(int sceneTag) {
    if (sceneTag == yl::SCENE_PLAZA) {
        onChangePlazaScene();
    } else if (sceneTag == yl::SCENE_GAME) {
        onChangeGameScene();
    }
}

void SessionManager::onChangePlazaScene() {
    closeGameConnections();
    newConnection(loginPort_);
}

void SessionManager::onChangeGameScene() {
    closePort(loginPort_);
    // An owner may have reopened it on hearing of the closure.
    connections_.erase(loginPort_);
}

void SessionManager::onEnterBackground() {
    // Set before the closing, so that an owner who sends on hearing of it cannot open a new link.
    inBackground_ = true;
    closeEverything();
}

// Restarts only the heartbeat check. Links come up again when a session or a packet asks for them.
void SessionManager::onBackgroundTurnBack() {
    inBackground_ = false;
    heartbeat_.startTimer();
}

void SessionManager::closeEverything() {
    heartbeat_.onDestroy();
    for (const std::uint16_t port : openPorts()) {
        closePort(port);
    }
    // Drops links that owners opened while they were being told of the closures.
    connections_.clear();
}

void SessionManager::onDestroy() {
    pump_.cancel();
    // Sessions lose their owners before the links close, so no callback runs during the teardown.
    // The map is emptied as well, which leaves `onClosed` nobody to tell.
    for (const auto& [port, list] : std::exchange(sessions_, {})) {
        for (const auto& session : list) {
            session->onClean();
        }
    }
    closeEverything();
    heldPackets_.clear();
}

void SessionManager::pump() {
    if (!hasNetEvents()) {
        return;
    }
    // Delivering events can open or close links, so the loop walks a copy, which also keeps each
    // link alive through its turn.
    for (const auto& [port, connection] : std::map(connections_)) {
        connection->dispatchNetEvent();
    }
}

bool SessionManager::hasNetEvents() const {
    return std::ranges::any_of(connections_, [](const auto& entry) { return entry.second->hasNetEvents(); });
}

void SessionManager::onSocketMessage(std::uint16_t port, ConnectionState state, const SocketError& error) {
    switch (state) {
    case ConnectionState::Connect: noteLinkBack(); break;
    case ConnectionState::Active: onActive(port); break;
    // The link stays in the map after an error; `onClosed` is what removes it.
    case ConnectionState::Error:
        noteLinkLost();
        forEachSession(port, [&](Session& session) { session.onConnectionErrorClose(error); });
        break;
    case ConnectionState::Disconnect: onClosed(port); break;
    case ConnectionState::Die: break;
    }
}

void SessionManager::onClosed(std::uint16_t port) {
    heartbeat_.removeConnectionId(port);
    // Erased before the sessions hear of it, so that an owner who reconnects in its callback gets
    // a new link instead of finding the dead one.
    connections_.erase(port);
    forEachSession(port, [](Session& session) { session.onConnectionClose(); });
    noteLinkLost();
    const auto& servers = yl::servers();
    EventClientTrack::record(NetUser::currentIsInGame() ? ClientPoint::GAME_NET_ERROR : ClientPoint::HALL_NET_ERROR,
                             fmt::format("{}|{}", servers.LAST_LINK_INDEX.value_or(servers.CURRENT_INDEX), port));
}

void SessionManager::onActive(std::uint16_t port) {
    // A waiting session sends its pending request first, through `notifyComplete`, and then hears
    // `onConnectSucc` like the rest.
    forEachSession(port, [&](Session& session) {
        // An earlier session's owner may have closed the connection again.
        if (session.waiting_ && onConnectionIsActive(port)) {
            session.notifyComplete();
        }
        if (!session.isDie() && onConnectionIsActive(port)) {
            session.onConnectSucc();
        }
    });
    EventClientTrack::record(ClientPoint::HALL_RECONNECT_SUCCESS,
                             fmt::format("{}|{}", yl::servers().CURRENT_INDEX, port));
}

void SessionManager::onConnectCompeleted(std::uint16_t port) {
    heartbeat_.addConnectionId(port);
    if (port != loginPort_) {
        return;
    }
    const std::int64_t now = secondRoundedUp();
    // The queue is emptied first, because a packet that fails again goes back into it with a new
    // time. With packets held at seconds 5 and 12 and a link up at 16, the second is sent at age 4
    // and the first, at age 11, is dropped.
    const auto held = std::exchange(heldPackets_, {});
    for (const HeldPacket& entry : std::views::reverse(held)) {
        if (now - entry.second < heldPacketSeconds) {
            sendSocketData(port, entry.packet);
        }
    }
}

void SessionManager::onDispath(std::uint16_t port, const InputStream& packet) {
    // Every packet passes here first, since it counts as a sign of life even when it is meant for
    // a session.
    if (heartbeat_.onSocketEvent(port, packet.getmain(), packet.getsub())) {
        return;
    }
    const SessionList sessions = sessionsOf(port);
    for (const auto& session : std::views::reverse(sessions)) {
        // Each reader is a fresh copy, so what one session has read does not shift the position
        // for the next.
        InputStream body = packet;
        if (isServing(*session, port) && session->onSocketEvent(packet.getmain(), packet.getsub(), body)) {
            return;
        }
        InputStream again = packet;
        // Checked again, because `onSocketEvent` may have ended the session.
        if (isServing(*session, port) && session->onSocketEventPassed(packet.getmain(), packet.getsub(), again)) {
            return;
        }
    }
}

void SessionManager::noteLinkLost() {
    if (NetUser::currentIsInGame()) {
        // A further loss restarts the measurement: losses at 100 and 104 and a return at 107
        // record 3.
        reconnectStart_ = wallClock().now();
    }
}

void SessionManager::noteLinkBack() {
    if (reconnectStart_ && NetUser::currentIsInGame()) {
        EventClientTrack::record(ClientPoint::GAME_NET_RECONNECT_TIME, wallClock().now() - *reconnectStart_);
        // Cleared so that one loss is recorded once, however many links connect afterwards.
        reconnectStart_.reset();
    }
}

} // namespace zandrel
