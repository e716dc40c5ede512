#pragma once

#include "protocol/CMD_ChatServer.h"
#include "sandbox/core/Sandbox.h"

#include <map>
#include <set>

namespace zandrel::sandbox {

/// The chat server, as the server "chat", on a port of its own. Every player who logs on is befriended by the
/// sandbox's own players, who are online, take friend requests, answer a chat line and, when told, invite. Several
/// players may be connected at once; what one sends to another is pushed to the other's links.
///
/// `chat say FRIEND TEXT`, `chat apply FRIEND`, `chat invite FRIEND ROOM` and `chat friends N` act for a friend of
/// the player who logged in last.
class ChatServer : public Module {
public:
    explicit ChatServer(Sandbox& sandbox);

    /// The sandbox's own players, made at the first login: the first `onlineFriends` are online.
    const std::vector<std::uint32_t>& ownPlayers();
    [[nodiscard]] bool areFriends(std::uint32_t a, std::uint32_t b) const;

    /// Its own players, the friendships and the requests not answered yet.
    void save() override;

private:
    void logon(Link& link, const CMD_GC_MB_LogonByUserID& request);
    /// The answer to a logon that is taken.
    void welcome(Link& link, const CMD_GC_MB_LogonByUserID& request);
    void chat(Link& link, const CMD_GC_UserChat& line);
    void applyFor(Link& link, const CMD_GC_ApplyForFriend& request);
    void respond(Link& link, const CMD_GC_RespondFriend& answer);
    void befriend(std::uint32_t a, std::uint32_t b);
    void sendFriendList(std::uint32_t userId);
    tagClientFriendInfo friendRecord(std::uint32_t userId) const;
    bool isOwnPlayer(std::uint32_t userId) const;
    bool isOnline(std::uint32_t userId) const;
    void sendToUser(std::uint32_t userId, const OutPutStream& packet);
    void echo(Link& link, std::uint16_t sub, std::int32_t code = 0, const std::string& text = {});
    void runCommand(CommandLine& line);
    std::uint32_t friendOfPlayer(std::int64_t place);

    Sandbox& sandbox_;
    PacketServer& server_;
    std::vector<std::uint32_t> ownPlayers_;
    std::size_t onlineFriends_ = 3;
    std::map<std::uint32_t, std::set<std::uint32_t>> friends_;
    /// Who has asked whom, and is not answered yet.
    std::set<std::pair<std::uint32_t, std::uint32_t>> requests_;
};

} // namespace zandrel::sandbox
