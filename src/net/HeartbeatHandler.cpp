/*
 * Watches a list of ports for silence, asks quiet ones for a sign of life and has the session
 * manager close those that stay mute. A timer checks the list each second, while onSocketEvent
 * refreshes a port's times with whatever it receives. Each entry keeps the last activity, sent
 * heartbeats included, apart from the last receipt, and the gap between the two shows how long
 * requests have gone unanswered.
 */
#include "net/HeartbeatHandler.h"

#include "net/NetUser.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "protocol/Codec.h"
#include "protocol/Heartbeat.h"

#include <cmath>

namespace zandrel {

namespace {

constexpr double checkIntervalSeconds = 1;
constexpr std::int64_t quietMillis = 8000;
constexpr std::int64_t deadMillis = 15000;
constexpr std::int64_t slowReplyMillis = 1000;

/// Not the time of day, whose jumps would pass for silence.
std::int64_t nowMillis() {
    return std::llround(wallClock().monotonic() * 1000);
}

bool isReply(const HeartbeatCommands& commands, std::uint16_t main, std::uint16_t sub) {
    return main == commands.main && sub == commands.reply;
}

} // namespace

HeartbeatHandler::HeartbeatHandler(SessionManager& manager) : manager_(manager) {
    startTimer();
}

void HeartbeatHandler::startTimer() {
    timer_ = scheduler().every(checkIntervalSeconds, [this] { run(); });
    // Checks at once instead of a second later; during construction the list is still empty.
    run();
}

void HeartbeatHandler::addConnectionId(std::uint16_t port) {
    // A port already watched keeps its times, so adding it again does not hide a silence.
    if (!find(port)) {
        watched_.push_back({port, nowMillis(), nowMillis()});
        sendHeartbeat(port);
    }
}

void HeartbeatHandler::removeConnectionId(std::uint16_t port) {
    std::erase_if(watched_, [&](const Watched& entry) { return entry.port == port; });
}

bool HeartbeatHandler::onSocketEvent(std::uint16_t port, std::uint16_t main, std::uint16_t sub) {
    const bool reply = isReply(logonHeartbeat, main, sub) || isReply(gameHeartbeat, main, sub);
    Watched* entry = find(port);
    // The caller learns whether the packet is a heartbeat reply even when the port is not watched.
    if (!entry) {
        return reply;
    }
    // Taken before the times are refreshed. A request sent at 9000 and answered at 9300 gives 300;
    // a packet in between would shorten it.
    const std::int64_t roundTrip = nowMillis() - entry->lastActivity;
    entry->lastActivity = entry->lastReceived = nowMillis();
    if (reply && roundTrip > deadMillis) {
        removeConnectionId(port);
        EventClientTrack::record(isLogin(port) ? ClientPoint::HALL_CLOSE_NET : ClientPoint::GMAE_CLOSE_NET, port);
        manager_.closeConnection(port);
    }
    if (reply && roundTrip > slowReplyMillis) {
        EventClientTrack::record(isLogin(port) ? ClientPoint::HALL_HEART_MNC : ClientPoint::GMAE_HEART_MNC, roundTrip);
    }
    return reply;
}

bool HeartbeatHandler::HaveLoginConnect() const {
    return std::ranges::any_of(watched_, [&](const Watched& entry) { return isLogin(entry.port); });
}

void HeartbeatHandler::run() {
    // Runs over a copy, because a check may remove entries; check looks each port up again and
    // skips those that are gone.
    for (const Watched& entry : std::vector(watched_)) {
        check(entry.port);
    }
}

void HeartbeatHandler::check(std::uint16_t port) {
    Watched* entry = find(port);
    if (!entry) {
        return;
    }
    // With checks on whole seconds and nothing received since 0, requests go out at 9 and 18
    // seconds, and the check at 19 finds a gap of 18000 and closes the port.
    if (entry->lastActivity - entry->lastReceived > deadMillis) {
        removeConnectionId(port);
        EventClientTrack::record(isLogin(port) ? ClientPoint::HALL_CLOSE_NET_SEND : ClientPoint::GMAE_CLOSE_NET_SEND,
                                 port);
        manager_.closeConnection(port);
    } else if (nowMillis() - entry->lastActivity > quietMillis) {
        // Written before the send, which may lead to the entry's removal and leave the pointer
        // dangling.
        entry->lastActivity = nowMillis();
        sendHeartbeat(port);
    }
}

void HeartbeatHandler::sendHeartbeat(std::uint16_t port) {
    const HeartbeatCommands& commands = isLogin(port) ? logonHeartbeat : gameHeartbeat;
    manager_.sendSocketData(port, makePacket(commands.main, commands.request, NetUser::currentUserId()));
}

HeartbeatHandler::Watched* HeartbeatHandler::find(std::uint16_t port) {
    // The pointer holds only until the list next changes.
    const auto entry = std::ranges::find(watched_, port, &Watched::port);
    return entry == watched_.end() ? nullptr : &*entry;
}

bool HeartbeatHandler::isLogin(std::uint16_t port) const {
    return port == manager_.loginPort();
}

} // namespace zandrel
