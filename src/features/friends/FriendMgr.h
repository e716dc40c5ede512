#pragma once

#include "account/UserParts.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Singleton.h"
#include "engine/core/Subscription.h"
#include "engine/io/Downloader.h"
#include "engine/io/Json.h"
#include "features/friends/FriendFiles.h"
#include "features/friends/NotifyMgr.h"
#include "foundation/NotifyCodes.h"
#include "net/SocketSlot.h"
#include "protocol/CMD_ChatServer.h"
#include "protocol/OutPutStream.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zandrel {

class FriendQueryDialog;
class InputStream;
class Node;
class QueryDialog;
class WaitOverlay;

/// How the link to the chat server stands, for the screens that show friends.
enum class FriendLink {
    Off,        ///< none is wanted: the player has not logged in to chat, or has logged out
    Connecting, ///< connecting, or logging in
    Online,     ///< the chat server took the login
    // Given up, until the next login: why.
    TimedOut,    ///< the last attempt to connect timed out
    Unreachable, ///< the link could not be made, or broke
    Refused,     ///< the chat server refused the login
};

/// What the friend client tells the screen attached to it. Each is optional.
class FriendView {
public:
    virtual ~FriendView() = default;

    /// True when the view has dealt with the notice.
    virtual bool onNotify(const NotifyMessage& /*message*/) { return false; }
    virtual void refreshFriendList() {}
    virtual void refreshFriendState(const tagClientFriendInfo& /*friendInfo*/, bool /*changed*/) {}
    /// A line, an invitation or a share that came or went; none for a line just sent, which the cache holds.
    virtual void messageNotify(const std::optional<Json>& /*record*/) {}
    virtual void updateNotifyList() {}
    virtual void searchResult(const std::vector<tagClientFriendInfo>& /*users*/) {}
    virtual void refreshNearFriendList(const std::vector<tagNearUserInfo>& /*users*/) {}
    /// The link's state, or whether the friend list could be read, changed.
    virtual void refreshLink() {}
};

/// The value of `VT_NEARUSER_NOTIFY`, raised just before the avatar's `VT_PLAYERUSER_NOTIFY`.
inline constexpr EventKey<tagNearUserInfo> nearUserEvent{yl::VT_NEARUSER_NOTIFY};

/// The value of `VT_IMAGE_DOWNLOAD_NOTIFY`: how the download of a shared image ended, 0 for success.
struct ImageDownloaded {
    int code = 0;
    std::string msg;
    std::string filename;
};
inline constexpr EventKey<ImageDownloaded> imageDownloadEvent{yl::VT_IMAGE_DOWNLOAD_NOTIFY};

/// The match screens, in a build that has them.
class MatchRoom {
public:
    virtual ~MatchRoom() = default;

    virtual void onSubMatchSignUpCount(const CMD_GS_S_MatchSignUpCount& count) = 0;
    virtual void onSubMyMatchHistoryResult(const std::vector<CMD_GC_MyMatchHistoryResult>& history) = 0;
};

/// A friend request or an answer, as the notice file keeps it.
enum class FriendNotifyType : int { Apply = 1, Respond = 2 };

/// The client of the chat server, on a socket of its own to the friend port of the login host in use: friends, friend
/// requests and their notices, private chat with a cache per peer, invitations, trumpets, positions, shares and the
/// match relays. It logs in on every connect, reconnects by itself a bounded number of times, and keeps requests that
/// could not go out until the link carries traffic again. Logging out empties it.
class FriendMgr : public Singleton<FriendMgr> {
public:
    static constexpr int autoLoginBudget = 5;
    static constexpr std::size_t MAX_CHAT_CACHE = 20;
    static constexpr const char* noticeFile = "FriendNotify.vt";

    /// Works on the login's part of the user record, which the application's one instance takes from the record.
    FriendMgr() : FriendMgr(loginState()) {}
    explicit FriendMgr(LoginState& login);
    ~FriendMgr();

    // Connection

    void setViewLayer(const Node* owner, FriendView* view);
    /// The lobby scene, which owns the logged-in-elsewhere dialog; null forgets it.
    void setClientScene(Node* scene);
    void reSetAndLogin();
    void reSetAndDisconnect();
    /// Also while the socket is still connecting.
    [[nodiscard]] bool isConnected() const { return static_cast<bool>(m_Socket); }
    void setWaitTime(std::int64_t milliseconds);
    void contentAndLogin();
    bool login();
    bool sendSocketData(const OutPutStream& packet);
    bool onNotify(const NotifyMessage& message);
    void showPopWait();
    void dismissPopWait();
    [[nodiscard]] bool isPopWaitShown() const;
    bool sendMatchPlayerCount();
    bool sendMyMatchHistory();
    void setMatchRoom(MatchRoom* room) { matchRoom_ = room; }

    /// One event of the socket: a state report or a packet.
    void onSocketEvent(InputStream& event);

    [[nodiscard]] int autoLoginCount() const { return m_nAutoLoginCount; }
    [[nodiscard]] FriendLink linkState() const { return link_; }
    /// The last friend list that came did not match its count, and none has been read since.
    [[nodiscard]] bool isFriendListUnreadable() const { return friendListUnreadable_; }
    [[nodiscard]] const std::vector<OutPutStream>& sendCache() const { return m_sendCache; }

    // Friends, requests and invitations

    [[nodiscard]] const std::vector<tagClientFriendInfo>& getFriendList() const { return m_FriendTab; }
    [[nodiscard]] const tagClientFriendInfo* getFriendByID(std::uint32_t userId) const;
    void deleteFriend(std::size_t position);
    void sendAddFriend(const CMD_GC_ApplyForFriend& request, const std::function<void(bool)>& sent);
    bool sendRespondFriend(const CMD_GC_RespondFriend& request, std::int64_t noticeId);
    bool sendSearchFriend(std::uint32_t id);
    bool sendDeleteFriend(std::uint32_t friendId, std::uint8_t groupId);
    bool sendInviteGame(const CMD_GC_InviteGame& invitation);
    /// True only when the invitation went out.
    bool sendInvitePrivateGame(const CMD_GC_InvitePersonalGame& invitation);

    void insertFriendNotify(FriendNotifyType type, const Json& payload);
    /// Read ones first by id, then the unread.
    const Json::Array& getFriendNotify();
    [[nodiscard]] Json::Array getUnReadNotify();
    void markFriendNotifyRead(std::int64_t noticeId);
    void deleteFriendNotify(std::int64_t noticeId);

    // Chat, trumpet, positions and shares

    bool sendMessageFriend(const CMD_GC_UserChat_C& line);
    void insertUserMsg(std::uint32_t peerId, std::uint32_t senderId, std::uint32_t targetId, const std::string& content,
                       bool image = false);
    const Json::Array& getUserRecordMsg(std::uint32_t peerId);
    void insertSystemMsg(const Json& message);
    const Json::Array& getUserSystemRecordMsg();
    bool sendTrupmet(const CMD_GC_Trumpet_C& trumpet);
    void updateLocation();
    void getLocationInfo(bool /*toast*/ = false, const std::string& /*error*/ = {}) {}
    bool sendUpdateCoordinate(double longitude, double latitude);
    void queryNearUser();
    bool sendQueryNearUser();
    bool sendQueryUserLocation(std::uint32_t targetId);
    /// `imagePath` is the sender's own picture, which the sender's cache names.
    bool sendShareMessage(const CMD_GC_UserShare& share, const std::string& imagePath);
    /// Starts the download of a shared image, and gives the local path it will have; none for an address that is not
    /// http or https.
    std::optional<std::string> downloadShareImage(const std::string& address);

    [[nodiscard]] const std::vector<tagNearUserInfo>& nearFriends() const { return m_tabNearFriend; }
    [[nodiscard]] bool isQueryingNearUser() const { return m_bQueryNearUserInfo; }
    /// The folder of the player's caches, in the writable folder, ending in "/".
    [[nodiscard]] static std::string userFolder();

private:
    /// The shared images that this client fetched, each under a name of its own.
    struct Downloads {
        Downloader downloader;
        std::uint64_t next = 1;
    };

    void onConnected();
    void onCloseSocket(FriendLink why = FriendLink::Unreachable);
    void onSocketError(std::optional<std::uint16_t> code);
    void onLogonMessage(std::uint16_t sub, InputStream& body);
    /// Routes a packet of the user command to its handler below; gives what the notice registry is offered.
    std::optional<Json> onUserMessage(std::uint16_t sub, InputStream& body);
    void onOnlineStatus(const CMD_GC_UserOnlineStatusNotify& status);
    void onGameStatus(const CMD_GC_UserGameStatusNotify& status);
    void onFriendDeleted(const CMD_GC_DeleteFriendNotify& deleted);
    void onSearchResult(const CMD_GC_SearchUserResult& result);
    void onFriendNotice(FriendNotifyType type, const Json& payload);
    std::optional<Json> onChatLine(const CMD_GC_UserChat& line);
    Json onGameInvitation(const CMD_GC_InviteGameNotify& invitation);
    Json onRoomInvitation(const CMD_GC_InvitePersonalGameNotify& invitation);
    static Json systemMessage(const CMD_GC_SystemMessage& message);
    void onSignUpCount(const CMD_GS_S_MatchSignUpCount& count);
    void onCoordinateUpdated();
    void onNearUsers(const CMD_GC_Get_NearuserResult& result);
    void onNearUserFound(const CMD_GC_Query_NearuserResult& result);
    void onPositionEcho(const CMD_GC_ECHO& echo);
    void onTrumpetEcho(const CMD_GC_ECHO& echo);
    std::optional<Json> onShare(const CMD_GC_UserShareNotify& share);
    void onMatchMessage(std::uint16_t sub, InputStream& body);
    void flushSendCache();
    /// Sends, and on failure keeps the packet for the next flush.
    bool sendOrCache(const OutPutStream& packet, std::string_view what);
    bool sendOrLog(const OutPutStream& packet, std::string_view what);
    void onGenericEcho(std::uint16_t sub, InputStream& body);
    void sortFriends();
    void showInvitation(std::uint32_t senderId, const std::string& text, const std::string& inviteMsg,
                        std::optional<std::uint32_t> roomNumber);
    void onLoggedInElsewhere();
    void setLink(FriendLink state);
    void setFriendListUnreadable(bool unreadable);
    void onShareNotify(const CMD_GC_UserShareNotify& share);
    /// Logs a packet that is dropped, and keeps it from the notice registry.
    void ignore(const std::string& what);
    void keepInvitation(std::uint32_t senderId, const std::string& text);
    void clearCaches();
    [[nodiscard]] FriendView* view() const;
    [[nodiscard]] std::uint32_t playerId() const;

    /// The account, its password digest, the position, the trumpets and the copied room number.
    LoginState& login_;
    SocketSlot m_Socket;
    /// The packet in hand is dropped.
    bool ignored_ = false;
    FriendLink link_ = FriendLink::Off;
    /// Why the links since the last accepted login ended, the most telling reason first.
    std::optional<FriendLink> failure_;
    bool friendListUnreadable_ = false;
    int m_nAutoLoginCount = autoLoginBudget;
    std::vector<OutPutStream> m_sendCache;
    Lifetime::Watch viewWatch_;
    FriendView* m_viewLayer = nullptr;
    Weak<Node> m_ClientScene;
    MatchRoom* matchRoom_ = nullptr;
    std::vector<tagClientFriendInfo> m_FriendTab;
    std::map<std::uint32_t, Json::Array> m_tabChatCache;
    Json::Array m_tabNoticeCache;
    Json::Array m_tabSystemMsgCache;
    std::vector<tagNearUserInfo> m_tabNearFriend;
    bool m_bQueryNearUserInfo = false;
    Weak<WaitOverlay> _popWait;
    Weak<FriendQueryDialog> m_query;
    std::unique_ptr<Downloads> downloads_;
    FriendFiles files_;
    Subscription logoutHook_;
};

inline FriendMgr& friendMgr() {
    return FriendMgr::getInstance();
}

} // namespace zandrel
