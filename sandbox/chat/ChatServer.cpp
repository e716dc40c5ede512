/*
 * Plays the chat server for logged-in players and gives them five friends of its own, accounts
 * that answer after a short delay. A link first goes through `logon`, which checks the player's
 * login, and `welcome`, which sets `link.userId`; chat lines, friend requests and their answers
 * are then checked against that id. What is meant for another user goes through `sendToUser`,
 * which reaches the links that user has open. Friendships, pending requests and the list of own
 * players live in memory, are read back in the constructor and are written out by `save`. The
 * console command `chat` acts in the name of the own players.
 */
#include "sandbox/chat/ChatServer.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/RecordJson.h"
#include "sandbox/login/Requests.h"

#include <algorithm>

namespace zandrel::sandbox {
namespace {

constexpr std::uint16_t defaultPort = 6802;
constexpr std::string_view savedKey = "chat";
using Pairs = std::vector<std::array<std::uint32_t, 2>>;
constexpr std::size_t ownPlayerCount = 5;
/// How long a friend of the sandbox takes to answer.
constexpr double answerSeconds = 1.5;
constexpr const char* ownPlayerNames[ownPlayerCount] = {"Asha", "Vikram", "Meera", "Kabir", "Tara"};
constexpr const char* replies[] = {"Hi! Ready for a game?", "Nice one!", "Let's play rummy", "Good luck!"};

// Falls back to the default when the setting is absent or outside 1 to 65535, so the cast cannot
// cut a number short: 70000 gives 6802, not 4464.
std::uint16_t usualPort(Sandbox& sandbox) {
    const auto port = sandbox.clientSettings()["FRIENDPORT"].integer().value_or(defaultPort);
    return port > 0 && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : defaultPort;
}

// Ties a method to the server as a callback. `Record` is deduced from the method, so a
// registration whose message type differs from the method's parameter does not compile.
template <typename Record>
std::function<void(Link&, const Record&)> handler(ChatServer* server,
                                                  void (ChatServer::*member)(Link&, const Record&)) {
    return [server, member](Link& link, const Record& record) { (server->*member)(link, record); };
}

} // namespace

ChatServer::ChatServer(Sandbox& sandbox) : sandbox_(sandbox), server_(sandbox.listen("chat", usualPort(sandbox))) {
    server_.addMessages(chatMessages());
    // Replaces the requested port with the one the server reports, so the client settings name the
    // port really in use.
    sandbox.clientSettings().set("FRIENDPORT", server_.port());
    sandbox.readState(savedKey, [this](const Json& saved) {
        for (const std::uint32_t userId : recordFromJson<std::vector<std::uint32_t>>(saved["ownPlayers"])) {
            // An own player whose account no longer exists is dropped here, and `ownPlayers` fills
            // the gap later. The limit keeps the list within the table of names.
            if (sandbox_.accounts().find(userId) && ownPlayers_.size() < ownPlayerCount) {
                ownPlayers_.push_back(userId);
            }
        }
        for (const auto& [a, b] : recordFromJson<Pairs>(saved["friends"])) {
            // `save` writes a friendship once, so both directions are restored here.
            friends_[a].insert(b);
            friends_[b].insert(a);
        }
        for (const auto& [from, to] : recordFromJson<Pairs>(saved["requests"])) {
            // A request has a direction, from the asker to the one asked, and is not mirrored.
            requests_.insert({from, to});
        }
    });

    server_.on<CMD_GC_MB_LogonByUserID>(MDM_GC_LOGON, SUB_GC_MB_LOGON_USERID, handler(this, &ChatServer::logon));
    server_.on<CMD_GC_UserChat>(MDM_GC_USER, SUB_GC_USER_CHAT, handler(this, &ChatServer::chat));
    server_.on<CMD_GC_ApplyForFriend>(MDM_GC_USER, SUB_GC_APPLYFOR_FRIEND, handler(this, &ChatServer::applyFor));
    server_.on<CMD_GC_RespondFriend>(MDM_GC_USER, SUB_GC_RESPOND_FRIEND, handler(this, &ChatServer::respond));
    server_.on<CMD_GC_Update_Coordinate>(MDM_GC_USER, SUB_GC_UPDATE_COORDINATE,
                                         std::function<void(Link&, const CMD_GC_Update_Coordinate&)>(
                                             [](Link& link, const CMD_GC_Update_Coordinate& position) {
                                                 // The confirmation alone lets a waiting nearby query go.
                                                 link.send(MDM_GC_USER, SUB_GC_UPDATE_COORDINATE_NOTIFY, position);
                                             }));
    server_.on<CMD_GC_Get_Nearuser>(
        MDM_GC_USER, SUB_GC_GET_NEARUSER,
        std::function<void(Link&, const CMD_GC_Get_Nearuser&)>([](Link& link, const CMD_GC_Get_Nearuser&) {
            // Nobody is ever nearby: the answer is an empty result, whatever the query asks.
            link.send(MDM_GC_USER, SUB_GC_GET_NEARUSER_RESULT, CMD_GC_Get_NearuserResult{});
        }));
    server_.on<CMD_GC_Query_Nearuser>(
        MDM_GC_USER, SUB_GC_QUERY_NEARUSER,
        std::function<void(Link&, const CMD_GC_Query_Nearuser&)>([this](Link& link, const CMD_GC_Query_Nearuser&) {
            echo(link, SUB_GC_QUERY_NEARUSER_ECHO, 1, "暂无该用户的位置");
        }));
    server_.on<CMD_GC_SearchByGameID>(MDM_GC_USER, SUB_GC_SEARCH_USER,
                                      std::function<void(Link&, const CMD_GC_SearchByGameID&)>(
                                          [this](Link& link, const CMD_GC_SearchByGameID& search) {
                                              // An unknown game id is no failure: the client gets
                                              // an empty list with a count of 0, otherwise one
                                              // record and a count of 1.
                                              CMD_GC_SearchUserResult result;
                                              if (const Account* found =
                                                      sandbox_.accounts().findIf([&](const Account& account) {
                                                          return account.gameId == search.dwSearchByGameID;
                                                      })) {
                                                  result.FriendInfo.push_back(friendRecord(found->userId));
                                              }
                                              result.cbUserCount = static_cast<std::uint8_t>(result.FriendInfo.size());
                                              link.send(MDM_GC_USER, SUB_GC_SEARCH_USER_RESULT, result);
                                          }));
    server_.on<CMD_GC_InviteGame>(
        MDM_GC_USER, SUB_GC_INVITE_GAME,
        std::function<void(Link&, const CMD_GC_InviteGame&)>([this](Link& link, const CMD_GC_InviteGame& invite) {
            // The notice names the link's own user as the sender. Success is echoed even when the
            // invited user has no link open and the notice reaches nobody.
            sendToUser(invite.dwInvitedUserID,
                       makePacket(MDM_GC_USER, SUB_GC_INVITE_GAME_NOTIFY,
                                  CMD_GC_InviteGameNotify{link.userId, invite.wKindID, invite.wServerID,
                                                          invite.wTableID, invite.szInviteMsg}));
            echo(link, SUB_GC_OPERATE_SUCCESS);
        }));
    server_.on<CMD_GC_InvitePersonalGame>(
        MDM_GC_USER, SUB_GC_INVITE_PERSONAL,
        std::function<void(Link&, const CMD_GC_InvitePersonalGame&)>([this](Link& link,
                                                                            const CMD_GC_InvitePersonalGame& invite) {
            sendToUser(invite.dwInvitedUserID,
                       makePacket(MDM_GC_USER, SUB_GC_INVITE_PERSONAL_NOTIFY,
                                  CMD_GC_InvitePersonalGameNotify{link.userId, invite.wKindID, invite.dwServerNumber,
                                                                  invite.wTableID, invite.szInviteMsg}));
            echo(link, SUB_GC_OPERATE_SUCCESS);
        }));
    server_.on<CMD_GC_Trumpet_C>(
        MDM_GC_USER, SUB_GC_TRUMPET,
        std::function<void(Link&, const CMD_GC_Trumpet_C&)>([this](Link& link, const CMD_GC_Trumpet_C& trumpet) {
            // The received record is const, so a copy is changed: its sender becomes the link's
            // user, whatever the client wrote there. The loop below goes over the server's links
            // without leaving out the sender's.
            auto sent = trumpet;
            sent.dwSenderID = link.userId;
            for (Link* other : server_.links()) {
                other->send(MDM_GC_USER, SUB_GC_TRUMPET_NOTIFY, sent);
            }
            echo(link, SUB_GC_TRUMPET_ECHO);
        }));
    server_.on<CMD_GC_DeleteFriend>(
        MDM_GC_USER, SUB_GC_DELETE_FRIEND,
        std::function<void(Link&, const CMD_GC_DeleteFriend&)>([this](Link& link, const CMD_GC_DeleteFriend& request) {
            // Both directions go together, or one side would still count as a friend in
            // `areFriends`. Each side is then told the id of the other. Deleting an own player
            // lasts until the next logon, when `welcome` befriends them again.
            friends_[link.userId].erase(request.dwFriendUserID);
            friends_[request.dwFriendUserID].erase(link.userId);
            link.send(MDM_GC_USER, SUB_GC_DELETE_FRIEND_NOTIFY, CMD_GC_DeleteFriendNotify{request.dwFriendUserID});
            sendToUser(request.dwFriendUserID,
                       makePacket(MDM_GC_USER, SUB_GC_DELETE_FRIEND_NOTIFY, CMD_GC_DeleteFriendNotify{link.userId}));
        }));
    server_.on<CMD_GC_UserShare>(
        MDM_GC_USER, SUB_GC_USER_SHARE,
        std::function<void(Link&, const CMD_GC_UserShare&)>([this](Link& link, const CMD_GC_UserShare& share) {
            sendToUser(share.dwSharedUserID,
                       makePacket(MDM_GC_USER, SUB_GC_USER_SHARE_NOTIFY,
                                  CMD_GC_UserShareNotify{link.userId, share.szShareImageAddr, share.szMessageContent}));
            echo(link, SUB_GC_OPERATE_SUCCESS);
        }));
    // Fixed data: one match with twelve sign-ups, and below it an empty history.
    server_.on(MDM_GC_MATCH, SUB_GC_MY_MATCH_PLAYER_COUNT, [](Link& link, InputStream&) {
        link.send(
            makePacket(MDM_GC_MATCH, SUB_GC_MY_MATCH_PLAYER_COUNT,
                       std::vector<CMD_GS_S_MatchSignUpCount>{{.dwMatchID = 1, .lMatchNO = 1, .wSignUpCount = 12}}));
    });
    server_.on(MDM_GC_MATCH, SUB_GC_MY_MATCH_HISTORY, [](Link& link, InputStream&) {
        link.send(
            makePacket(MDM_GC_MATCH, SUB_GC_MY_MATCH_HISTORY_RESULT_T, std::vector<CMD_GC_MyMatchHistoryResult>{}));
    });

    sandbox.commands().add("chat say FRIEND TEXT | apply FRIEND | invite FRIEND ROOM | friends N",
                           [this](CommandLine& line) { runCommand(line); });
}

// Rebuilds the saved object from the live sets. It has to write the same members in the same shape
// as the constructor reads.
void ChatServer::save() {
    Pairs friendships;
    for (const auto& [userId, others] : friends_) {
        for (const std::uint32_t other : others) {
            // A friendship stands in both users' sets, and the smaller id writes it. For users 7
            // and 12 the pair {7, 12} comes from the set of 7 and is skipped in the set of 12.
            if (userId < other) {
                friendships.push_back({userId, other});
            }
        }
    }
    Pairs asked;
    for (const auto& [from, to] : requests_) {
        asked.push_back({from, to});
    }
    sandbox_.state().set(savedKey, Json::object({{"ownPlayers", recordToJson(ownPlayers_)},
                                                 {"friends", recordToJson(friendships)},
                                                 {"requests", recordToJson(asked)}}));
}

// Creates the missing accounts on first use rather than at startup. The next free place picks the
// name, so a fresh list runs from Asha to Tara. Callers that need all five must come through here,
// because `ownPlayers_` itself may still be short.
const std::vector<std::uint32_t>& ChatServer::ownPlayers() {
    while (ownPlayers_.size() < ownPlayerCount) {
        Account& made = sandbox_.accounts().create();
        made.nickName = ownPlayerNames[ownPlayers_.size()];
        ownPlayers_.push_back(made.userId);
    }
    return ownPlayers_;
}

bool ChatServer::isOwnPlayer(std::uint32_t userId) const {
    return std::ranges::find(ownPlayers_, userId) != ownPlayers_.end();
}

// Own players have no links, so their place in the list decides: with `onlineFriends_` at 2,
// places 0 and 1 are online and the others offline. Other users are online while they have a link.
bool ChatServer::isOnline(std::uint32_t userId) const {
    const auto own = std::ranges::find(ownPlayers_, userId);
    if (own != ownPlayers_.end()) {
        return static_cast<std::size_t>(own - ownPlayers_.begin()) < onlineFriends_;
    }
    return !server_.linksOf(userId).empty();
}

bool ChatServer::areFriends(std::uint32_t a, std::uint32_t b) const {
    const auto found = friends_.find(a);
    return found != friends_.end() && found->second.contains(b);
}

// Describes a user as they are at this moment; a list sent earlier does not change when the user's
// status does. If the account is gone, the record still carries the id but no name from an
// account. The game fields are the same for everybody.
tagClientFriendInfo ChatServer::friendRecord(std::uint32_t userId) const {
    tagClientFriendInfo record{.dwUserID = userId};
    if (const Account* account = sandbox_.accounts().find(userId)) {
        record.szNickName = account->nickName;
    }
    record.cbMainStatus = isOnline(userId) ? FRIEND_US_ONLINE : FRIEND_US_OFFLINE;
    record.cbGameStatus = record.cbMainStatus == FRIEND_US_ONLINE ? yl::US_FREE : yl::US_NULL;
    record.wKindID = 57;
    record.szServerName = "Rummy";
    return record;
}

// Sends to each link the user has open. Nothing is queued: with no link the packet is dropped,
// which is also what happens to packets for own players.
void ChatServer::sendToUser(std::uint32_t userId, const OutPutStream& packet) {
    for (Link* link : server_.linksOf(userId)) {
        link->send(packet);
    }
}

void ChatServer::echo(Link& link, std::uint16_t sub, std::int32_t code, const std::string& text) {
    link.send(MDM_GC_USER, sub, CMD_GC_ECHO{code, text});
}

// Goes to the user's links rather than to one given link, so during a logon `link.userId` must be
// set first.
void ChatServer::sendFriendList(std::uint32_t userId) {
    CMD_GC_UserFriendList list;
    for (const std::uint32_t friendId : friends_[userId]) {
        list.FriendInfo.push_back(friendRecord(friendId));
    }
    list.wFriendCount = static_cast<std::uint16_t>(list.FriendInfo.size());
    sendToUser(userId, makePacket(MDM_GC_LOGON, SUB_S_USER_FRIEND, list));
}

// Keeps `friends_` symmetric, which `areFriends` and `save` rely on: the first looks into one
// user's set, the second writes just the smaller id's side. The ids are held in sets, so
// befriending twice changes nothing.
void ChatServer::befriend(std::uint32_t a, std::uint32_t b) {
    friends_[a].insert(b);
    friends_[b].insert(a);
}

// Refuses unknown accounts and the own players, in whose name no client may speak. For the rest
// the decision may come later, after a wait for the login, so the callback keeps its own copy of
// the request.
void ChatServer::logon(Link& link, const CMD_GC_MB_LogonByUserID& request) {
    const Account* account = sandbox_.accounts().find(request.dwUserID);
    if (!account || isOwnPlayer(request.dwUserID)) {
        link.send(MDM_GC_LOGON, SUB_GC_LOGON_FAILURE);
        link.close();
        return;
    }
    // The logon's password is a value of the build: only the player's own login, proven and still there, vouches.
    whenHoldsProvenLogin(sandbox_, link, account->userId, proofWaitSeconds, [this, &link, request](bool holds) {
        if (holds) {
            welcome(link, request);
        } else {
            link.send(MDM_GC_LOGON, SUB_GC_LOGON_FAILURE);
            link.close();
        }
    });
}

void ChatServer::welcome(Link& link, const CMD_GC_MB_LogonByUserID& request) {
    // Another link of the same user hears that it has been replaced.
    for (Link* other : server_.linksOf(request.dwUserID)) {
        other->send(MDM_GC_LOGON, SUB_S_LOGON_AFRESH);
    }
    // Set after the loop above, or this link would be found among the user's links and be told
    // that it has been replaced. It must also precede `sendFriendList`, which finds the link by
    // this id.
    link.userId = request.dwUserID;
    for (const std::uint32_t own : ownPlayers()) {
        befriend(request.dwUserID, own);
    }
    // The client gets success, then the friend list, then the finish, so the list is there by the
    // time the logon is declared complete.
    link.send(MDM_GC_LOGON, SUB_GC_LOGON_SUCCESS);
    sendFriendList(request.dwUserID);
    link.send(MDM_GC_LOGON, SUB_S_LOGON_FINISH);
    // Friends who are people hear that this one is online.
    for (const std::uint32_t friendId : friends_[request.dwUserID]) {
        sendToUser(friendId, makePacket(MDM_GC_USER, SUB_GC_USER_STATUS_NOTIFY,
                                        CMD_GC_UserOnlineStatusNotify{request.dwUserID, FRIEND_US_ONLINE}));
    }
}

// The sender in the line must be the link's own user, so a client cannot write in another's name.
// Lines to people are passed on unchanged; lines to own players are answered here.
void ChatServer::chat(Link& link, const CMD_GC_UserChat& line) {
    if (link.userId == 0 || line.dwSenderID != link.userId) {
        echo(link, CMD_ChatServer::SUB_GP_OPERATE_FAILURE, 1, "请先登录");
        return;
    }
    if (!isOwnPlayer(line.dwTargetUserID)) {
        sendToUser(line.dwTargetUserID, makePacket(MDM_GC_USER, SUB_GC_USER_CHAT_NOTIFY, line));
        return;
    }
    // An own player who is offline stays silent, and the sender gets no error.
    if (!isOnline(line.dwTargetUserID)) {
        return;
    }
    // Both ends of the range count as places: four replies give 0 to 3.
    const auto reply = replies[sandbox_.random().between(0, static_cast<int>(std::size(replies)) - 1)];
    // Keeps user ids instead of the link, which may be closed before the answer is due.
    // `sendToUser` looks the links up again at that time.
    sandbox_.after(answerSeconds, [this, from = line.dwTargetUserID, to = link.userId, reply] {
        CMD_GC_UserChat answer{
            .dwSenderID = from, .dwTargetUserID = to, .dwFontColor = 0xFFFFFF, .szMessageContent = reply};
        sendToUser(to, makePacket(MDM_GC_USER, SUB_GC_USER_CHAT_NOTIFY, answer));
    });
}

// Success means just that the request was accepted for delivery. The verdict follows later as a
// respond notice, from `respond` for people and from the timer below for own players.
void ChatServer::applyFor(Link& link, const CMD_GC_ApplyForFriend& request) {
    if (link.userId == 0 || request.dwUserID != link.userId) {
        echo(link, CMD_ChatServer::SUB_GP_OPERATE_FAILURE, 1, "请先登录");
        return;
    }
    const Account* target = sandbox_.accounts().find(request.dwFriendID);
    // Refuses unknown users, the player themselves and existing friends.
    if (!target || request.dwFriendID == link.userId || areFriends(link.userId, request.dwFriendID)) {
        echo(link, CMD_ChatServer::SUB_GP_OPERATE_FAILURE, 1, "无法添加该好友");
        return;
    }
    echo(link, SUB_GC_OPERATE_SUCCESS);
    if (!isOwnPlayer(request.dwFriendID)) {
        // Kept even if the notice below reaches nobody, because `respond` accepts an answer only
        // to a recorded request.
        requests_.insert({link.userId, request.dwFriendID});
        const Account* asking = sandbox_.accounts().find(link.userId);
        sendToUser(request.dwFriendID,
                   makePacket(MDM_GC_USER, SUB_GC_APPLYFOR_NOTIFY,
                              CMD_GC_ApplyForNotify{link.userId, asking ? asking->nickName : "", request.cbGroupID}));
        return;
    }
    // A friend of the sandbox takes a request from those with an even game id and turns down the rest.
    const bool accepted = sandbox_.accounts().find(link.userId)->gameId % 2 == 0;
    // `welcome` befriends the own players at each logon, so this is reached after the player has
    // deleted one. The name and verdict are fixed now, and the delayed part needs neither the link
    // nor the account.
    sandbox_.after(answerSeconds, [this, asker = link.userId, name = target->nickName, accepted,
                                   friendId = request.dwFriendID] {
        if (accepted) {
            // The friendship comes before the list, so that the list sent already contains the new
            // friend.
            befriend(asker, friendId);
            sendFriendList(asker);
        }
        sendToUser(asker,
                   makePacket(MDM_GC_USER, SUB_GC_RESPOND_NOTIFY,
                              CMD_GC_RespondNotify{name + (accepted ? " 同意了您的好友申请" : " 拒绝了您的好友申请")}));
    });
}

void ChatServer::respond(Link& link, const CMD_GC_RespondFriend& answer) {
    if (link.userId == 0 || answer.dwUserID != link.userId) {
        echo(link, CMD_ChatServer::SUB_GP_OPERATE_FAILURE, 1, "请先登录");
        return;
    }
    // Checks and uses up the request in one step, whether the answer is yes or no, so a second
    // answer fails. If 7 asked 12, the stored pair is {7, 12}: 12 answers with `dwRequestID` 7.
    // Without a stored pair nobody could be made a friend unasked.
    const bool asked = requests_.erase({answer.dwRequestID, link.userId}) > 0;
    if (!asked) {
        echo(link, CMD_ChatServer::SUB_GP_OPERATE_FAILURE, 1, "该好友申请已失效");
        return;
    }
    echo(link, SUB_GC_OPERATE_SUCCESS);
    const Account* me = sandbox_.accounts().find(link.userId);
    const std::string name = me ? me->nickName : "";
    if (answer.bAccepted) {
        befriend(link.userId, answer.dwRequestID);
        // Both sides gained a friend, so both lists are sent anew; the asker's reaches them if
        // they have a link.
        sendFriendList(link.userId);
        sendFriendList(answer.dwRequestID);
    }
    sendToUser(answer.dwRequestID, makePacket(MDM_GC_USER, SUB_GC_RESPOND_NOTIFY,
                                              CMD_GC_RespondNotify{name + (answer.bAccepted ? " 同意了您的好友申请"
                                                                                            : " 拒绝了您的好友申请")}));
}

// Turns the FRIEND of a command, counted from 1, into a user id: 1 is the first own player and 5
// the last. It fetches the list through `ownPlayers`, so missing accounts are created before the
// range is checked.
std::uint32_t ChatServer::friendOfPlayer(std::int64_t place) {
    const auto& own = ownPlayers();
    if (place < 1 || place > static_cast<std::int64_t>(own.size())) {
        throw CommandError("a FRIEND is 1 to 5");
    }
    return own[static_cast<std::size_t>(place - 1)];
}

void ChatServer::runCommand(CommandLine& line) {
    const Account* player = sandbox_.accounts().player();
    // Handled before the check for a player, since it needs none and can be set before the first
    // login.
    if (line.accept("friends")) {
        // Out of range numbers are clamped: 9 gives 5, and -1 gives 0. Clients are not notified;
        // the change shows in the next friend list they receive.
        onlineFriends_ = static_cast<std::size_t>(std::clamp<std::int64_t>(line.integer(), 0, ownPlayerCount));
        return;
    }
    if (!player) {
        throw CommandError("nobody has logged in yet");
    }
    const std::uint32_t me = player->userId;
    if (line.accept("say")) {
        // Read before `line.rest()`, which takes what remains of the line as the text.
        const std::uint32_t from = friendOfPlayer(line.integer());
        sendToUser(
            me, makePacket(MDM_GC_USER, SUB_GC_USER_CHAT_NOTIFY,
                           CMD_GC_UserChat{.dwSenderID = from, .dwTargetUserID = me, .szMessageContent = line.rest()}));
    } else if (line.accept("apply")) {
        const std::uint32_t from = friendOfPlayer(line.integer());
        // Recorded as `applyFor` does for a person, so that `respond` finds the request when the
        // player answers.
        requests_.insert({from, me});
        const Account* asking = sandbox_.accounts().find(from);
        sendToUser(me, makePacket(MDM_GC_USER, SUB_GC_APPLYFOR_NOTIFY,
                                  CMD_GC_ApplyForNotify{from, asking ? asking->nickName : "", 0}));
    } else if (line.accept("invite")) {
        // FRIEND and ROOM are read in separate statements to keep their order; as arguments of one
        // call they could be evaluated either way round.
        const std::uint32_t from = friendOfPlayer(line.integer());
        const auto room = static_cast<std::uint32_t>(line.integer());
        sendToUser(me, makePacket(MDM_GC_USER, SUB_GC_INVITE_PERSONAL_NOTIFY,
                                  CMD_GC_InvitePersonalGameNotify{from, 57, room, 0, "来一局拉米吧"}));
    } else {
        throw CommandError("the chat server knows 'say', 'apply', 'invite' and 'friends'");
    }
}

} // namespace zandrel::sandbox
