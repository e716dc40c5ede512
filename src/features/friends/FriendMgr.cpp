/*
 * Keeps the player's link to the chat server and turns what arrives into the friend table, cached
 * records, toasts, dialogs and calls on the attached view. `reSetAndLogin` starts a session:
 * `contentAndLogin` opens the socket, its events come in through `onSocketEvent`, and a connect
 * leads to `login`. A message goes by its main command to the logon, user or match handler, and
 * then, unless held back, to the notices. A lost link ends in `onCloseSocket`, which tries again
 * while `m_nAutoLoginCount` lasts. `view()` may be null at any time, so handlers change the stored
 * state first and tell the view afterwards.
 */
#include "features/friends/FriendMgr.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "features/friends/FriendQueryDialog.h"
#include "foundation/Servers.h"
#include "foundation/ZOrders.h"
#include "net/ClientSocket.h"
#include "platform/MultiPlatform.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "protocol/RecordJson.h"
#include "ui/ClientPopWait.h"
#include "ui/QueryDialog.h"
#include "ui/RoomHost.h"
#include "ui/avatar/PopupInfoHead.h"

#include <algorithm>

#include <fmt/format.h>

namespace zandrel {

namespace {

/// What the client hands the socket once the link is up.
constexpr std::int64_t socketOverTime = 86'400'000;
constexpr std::int64_t socketWaitTime = 500;
constexpr double toastSeconds = 2;

/// The six notices that the client registers, each held until a screen resumes it.
constexpr std::pair<std::uint16_t, const char*> notices[] = {
    {SUB_GC_USER_CHAT_NOTIFY, "friend_chat"},
    {SUB_GC_APPLYFOR_NOTIFY, "friend_apply"},
    {SUB_GC_RESPOND_NOTIFY, "friend_response"},
    {SUB_GC_INVITE_GAME_NOTIFY, "friend_invite"},
    {SUB_GC_INVITE_PERSONAL_NOTIFY, "pri_friend_invite"},
    {SUB_GC_USER_SHARE_NOTIFY, "friend_share"},
};

} // namespace

FriendMgr::FriendMgr(LoginState& login) : login_(login) {
    createDirectories(Path(userFolder()));
    for (const auto& [sub, name] : notices) {
        auto notice = NotifyMgr::createNotify(MDM_GC_USER, sub);
        notice.name = name;
        notice.pause = true;
        notice.fun = [](const NotifyMessage& message) { return FriendMgr::getInstance().onNotify(message); };
        notifyMgr().registerNotify(std::move(notice));
    }
    // One player's friends and caches must not pass to the next.
    logoutHook_ = user().onLogout.connect([this] {
        // The view is detached last, so that an open screen still hears that the link went off.
        reSetAndDisconnect();
        clearCaches();
        setViewLayer(nullptr, nullptr);
    });
}

FriendMgr::~FriendMgr() = default;

std::uint32_t FriendMgr::playerId() const {
    return login_.tabAccountInfo.dwUserID;
}

// For player 1234 this is `friend/1234/` under the writable path, so two accounts on one device
// have separate folders.
std::string FriendMgr::userFolder() {
    // Static, for the caches' helpers, so it reads the record's own login part.
    return fmt::format("{}friend/{}/", files().writablePath(), loginState().tabAccountInfo.dwUserID);
}

// The watch follows the owner's life, which the bare `view` pointer cannot tell; `view()` gives
// the pointer only while the watch holds. A null owner detaches, whatever `view` is.
void FriendMgr::setViewLayer(const Node* owner, FriendView* view) {
    viewWatch_ = watchOf(owner);
    m_viewLayer = owner ? view : nullptr;
}

FriendView* FriendMgr::view() const {
    return viewWatch_ ? m_viewLayer : nullptr;
}

void FriendMgr::setClientScene(Node* scene) {
    m_ClientScene = Weak<Node>(scene);
}

void FriendMgr::clearCaches() {
    // Lists still held go to the disk before their copies in memory are dropped.
    files_.flush();
    m_tabChatCache.clear();
    m_tabNoticeCache.clear();
    m_tabSystemMsgCache.clear();
}

void FriendMgr::setLink(FriendLink state) {
    // `exchange` gives the old state, so the view hears of real changes only. A row of failed
    // attempts that stays at `Connecting` does not redraw it each time.
    if (std::exchange(link_, state) != state) {
        if (FriendView* attached = view()) {
            attached->refreshLink();
        }
    }
}

void FriendMgr::setFriendListUnreadable(bool unreadable) {
    if (std::exchange(friendListUnreadable_, unreadable) != unreadable) {
        if (FriendView* attached = view()) {
            attached->refreshLink();
        }
    }
}

void FriendMgr::reSetAndLogin() {
    clearCaches();
    // `onCloseSocket` never replaces a refusal, so one left from an earlier session would
    // otherwise be reported for every later close.
    failure_.reset();
    m_nAutoLoginCount = autoLoginBudget;
    contentAndLogin();
    getLocationInfo();
}

void FriendMgr::reSetAndDisconnect() {
    // Must come before the close, which would otherwise spend an attempt and open a new socket at
    // once.
    m_nAutoLoginCount = 0;
    onCloseSocket();
    failure_.reset();
    // Set after the close, since `onCloseSocket` with no attempts left sets the link to a failure.
    setLink(FriendLink::Off);
    setFriendListUnreadable(false);
    m_FriendTab.clear();
    // Packets that wait were made for this player and must not go out under the next login.
    m_sendCache.clear();
    login_.bUpdateCoordinate = false;
    m_bQueryNearUserInfo = false;
}

void FriendMgr::contentAndLogin() {
    ClientSocket& socket = m_Socket.open([this](InputStream& event) { onSocketEvent(event); });
    // Stands before the connect, so that it cannot overwrite an outcome that the connect itself
    // reports.
    setLink(FriendLink::Connecting);
    const auto& servers = yl::servers();
    socket.connectSocket(servers.LOGONSERVER, servers.FRIENDPORT);
}

void FriendMgr::setWaitTime(std::int64_t milliseconds) {
    if (m_Socket) {
        m_Socket->setwaittime(milliseconds);
    }
}

// True means only that the socket took the packet; the server's answer arrives later in
// `onLogonMessage`.
bool FriendMgr::login() {
    const auto packet = makePacket(MDM_GC_LOGON, SUB_GC_MB_LOGON_USERID,
                                   CMD_GC_MB_LogonByUserID{playerId(), login_.md5Passwd, PHONE_MODE});
    if (!sendSocketData(packet)) {
        log::info("friend: the login could not be sent");
        return false;
    }
    // Made again here because the player may differ from the one known when the manager was
    // constructed.
    createDirectories(Path(userFolder()));
    return true;
}

// A refused packet closes the link, and the close may open another straight away, so after a false
// `m_Socket` can be a new socket that is not connected yet. The packet is not kept here:
// `sendOrCache` keeps it, `sendOrLog` lets it go.
bool FriendMgr::sendSocketData(const OutPutStream& packet) {
    if (!m_Socket) {
        return false;
    }
    if (!m_Socket->sendData(packet)) {
        onCloseSocket();
        return false;
    }
    return true;
}

// False means "not yet": the packet stays in `m_sendCache` for `flushSendCache`, so a caller that
// sends it again would double it. `reSetAndDisconnect` empties the cache.
bool FriendMgr::sendOrCache(const OutPutStream& packet, std::string_view what) {
    if (sendSocketData(packet)) {
        return true;
    }
    log::info("friend: {} waits to be sent", what);
    m_sendCache.push_back(packet);
    return false;
}

bool FriendMgr::sendOrLog(const OutPutStream& packet, std::string_view what) {
    if (sendSocketData(packet)) {
        return true;
    }
    log::info("friend: {} could not be sent", what);
    return false;
}

void FriendMgr::flushSendCache() {
    // A refused packet closes the link and may start another, so the pass walks what was cached when it began.
    const std::vector<OutPutStream> pending = std::exchange(m_sendCache, {});
    // Packets keep their order. Of A, B and C, with B and C refused, B and C are kept; a D cached
    // meanwhile makes it B, C, D.
    std::vector<OutPutStream> kept;
    for (const OutPutStream& packet : pending) {
        if (sendSocketData(packet)) {
            log::info("friend: cache send");
        } else {
            kept.push_back(packet);
        }
    }
    // Whatever was cached during the pass goes after what it kept.
    kept.insert(kept.end(), std::make_move_iterator(m_sendCache.begin()), std::make_move_iterator(m_sendCache.end()));
    m_sendCache = std::move(kept);
}

bool FriendMgr::onNotify(const NotifyMessage& message) {
    FriendView* attached = view();
    return attached && attached->onNotify(message);
}

// One overlay at a time: a second call while it shows does nothing, and without a running scene
// none is made. The reference is weak, so an overlay that went with its scene counts as not shown.
void FriendMgr::showPopWait() {
    if (isPopWaitShown()) {
        return;
    }
    if (Node* scene = stage().runningScene()) {
        _popWait = Weak<WaitOverlay>(create<PopWait>()->showWithNoTimeout(*scene));
    }
}

void FriendMgr::dismissPopWait() {
    if (WaitOverlay* overlay = _popWait.get()) {
        overlay->dismiss();
    }
    _popWait.reset();
}

bool FriendMgr::isPopWaitShown() const {
    const WaitOverlay* overlay = _popWait.get();
    return overlay && overlay->isShow();
}

// Neither match request is cached when it fails, so it has to be asked again. The answers come
// back through `onMatchMessage`.
bool FriendMgr::sendMatchPlayerCount() {
    return sendOrLog(OutPutStream(MDM_GC_MATCH, SUB_GC_MY_MATCH_PLAYER_COUNT), "a match count");
}

bool FriendMgr::sendMyMatchHistory() {
    return sendOrLog(
        makePacket(MDM_GC_MATCH, SUB_GC_MY_MATCH_HISTORY, CMD_GC_MyMatchHistory{playerId(), login_.md5Passwd}),
        "a match history");
}

void FriendMgr::onSocketEvent(InputStream& event) {
    // An event that is delivered after the socket was released is dropped.
    if (!m_Socket) {
        return;
    }
    const std::uint16_t main = event.getmain();
    const std::uint16_t sub = event.getsub();
    // The socket's own events carry no server message: they change the link, are offered without a
    // record and do not flush the send cache.
    if (main == yl::MAIN_SOCKET_INFO) {
        switch (sub) {
        case yl::SUB_SOCKET_CONNECT: onConnected(); break;
        case yl::SUB_SOCKET_ERROR:
            // The code is a word, so it is read only when two bytes are there.
            onSocketError(event.remaining() >= 2 ? std::optional(event.readword()) : std::nullopt);
            break;
        default: onCloseSocket(); break;
        }
        notifyMgr().excute(main, sub, std::nullopt);
        return;
    }
    std::optional<Json> param;
    // Cleared for each message; a flag left from the one before would keep this one from the
    // notices.
    ignored_ = false;
    try {
        if (main == MDM_GC_LOGON) {
            onLogonMessage(sub, event);
        } else if (main == MDM_GC_USER) {
            param = onUserMessage(sub, event);
        } else if (main == MDM_GC_MATCH) {
            onMatchMessage(sub, event);
        }
    } catch (const TruncatedPacket& error) {
        // A message cut short ends here: it is not offered to the notices, and the cached packets
        // wait for the next one.
        log::warn("friend: message {}/{} cut short: {}", main, sub, error.what());
        return;
    }
    // Packets cached while the link was down go out now, behind a message that shows the server is
    // talking again.
    flushSendCache();
    // The friend list and the online status have already reached the view through their handlers,
    // and an ignored message is to have no further effect.
    const bool unoffered = ignored_ || (main == MDM_GC_LOGON && sub == SUB_S_USER_FRIEND) ||
                           (main == MDM_GC_USER && sub == SUB_GC_USER_STATUS_NOTIFY);
    if (!unoffered) {
        notifyMgr().excute(main, sub, param);
    }
}

void FriendMgr::onConnected() {
    // Runs at every connect, a retry included, so a wait given earlier through `setWaitTime` goes
    // back to `socketWaitTime`.
    m_Socket->setovertime(socketOverTime);
    m_Socket->setwaittime(socketWaitTime);
    login();
}

// With two attempts left, two closes each open a new socket and the third shows the failure.
// `failure_` is never empty at the end: it was either set just above or is a refusal. The retry
// happens inside this call, so on return `m_Socket` may already be open again.
void FriendMgr::onCloseSocket(FriendLink why) {
    m_Socket.release();
    // A refused login says more than the close that follows it.
    if (failure_ != FriendLink::Refused) {
        failure_ = why;
    }
    if (m_nAutoLoginCount > 0) {
        // A successful login does not refill this count; `reSetAndLogin` does.
        --m_nAutoLoginCount;
        contentAndLogin();
    } else {
        log::info("friend: auto connect ==> 0");
        setLink(*failure_);
    }
}

void FriendMgr::onSocketError(std::optional<std::uint16_t> code) {
    // An empty code equals no number, so an error without one counts as `Unreachable`.
    onCloseSocket(code == yl::SOCKET_ERROR_TIMEOUT ? FriendLink::TimedOut : FriendLink::Unreachable);
    if (!code) {
        log::info("friend: 网络断开！");
        return;
    }
    if (*code == yl::SOCKET_ERROR_TIMEOUT) {
        log::info("friend: 网络连接超时, 请重试!");
        yl::servers().selectNextLogonServer();
        return;
    }
    log::info("friend: 网络错误，code：{}", *code);
}

void FriendMgr::onLogonMessage(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_S_USER_FRIEND: {
        // A list that does not fit its count is dropped whole; the friends already in the table
        // stay, and the view is told that the list is unreadable.
        const auto list = readExactly<CMD_GC_UserFriendList>(body);
        if (!list) {
            log::warn("friend: the friend list does not match its count");
            setFriendListUnreadable(true);
            return;
        }
        setFriendListUnreadable(false);
        // Merges by id and removes nobody: a table of 7 and 9 that receives 9 and 12 becomes 7, 9
        // and 12, with 9 overwritten. Friends leave through `onFriendDeleted` or
        // `reSetAndDisconnect`.
        for (const auto& received : list->FriendInfo) {
            const auto found = std::ranges::find(m_FriendTab, received.dwUserID, &tagClientFriendInfo::dwUserID);
            if (found == m_FriendTab.end()) {
                m_FriendTab.push_back(received);
            } else {
                *found = received;
            }
        }
        sortFriends();
        if (FriendView* attached = view()) {
            attached->refreshFriendList();
        }
        break;
    }
    case SUB_GC_LOGON_SUCCESS:
        // With the refusal forgotten, a later close is reported for its own reason.
        failure_.reset();
        setLink(FriendLink::Online);
        updateLocation();
        sendUpdateCoordinate(login_.tabCoordinate.lo, login_.tabCoordinate.la);
        break;
    case SUB_GC_LOGON_FAILURE:
        // The link is left as it is; the server closes it, or another attempt may be taken.
        log::warn("friend: the chat server refused the login");
        failure_ = FriendLink::Refused;
        setLink(FriendLink::Refused);
        break;
    case SUB_S_LOGON_AFRESH: onLoggedInElsewhere(); break;
    default: break;
    }
}

void FriendMgr::onLoggedInElsewhere() {
    Node* scene = m_ClientScene.get();
    if (!scene) {
        return;
    }
    scene
        ->add<QueryDialog>(
            "您的帐号在其他地方登录，请重新登录！",
            [weak = Weak<Node>(scene)](bool) {
                // The scene may be gone by the time the player answers, hence the weak reference;
                // a scene that is no `RoomHost` makes the answer do nothing.
                if (auto* host = dynamic_cast<RoomHost*>(weak.get())) {
                    host->exitPlaza();
                }
            },
            50, QueryDialog::QUERY_SURE)
        ->setCanTouchOutside(false);
}

// The highest status comes first. The sort is stable, so friends of equal status keep their
// places: A, B, C with 0, 1, 1 become B, C, A.
void FriendMgr::sortFriends() {
    std::ranges::stable_sort(m_FriendTab, std::greater<>(), &tagClientFriendInfo::cbMainStatus);
}

void FriendMgr::onMatchMessage(std::uint16_t sub, InputStream& body) {
    if (sub == SUB_GC_MY_MATCH_PLAYER_COUNT) {
        const auto counts = readExactly<std::vector<CMD_GS_S_MatchSignUpCount>>(body);
        if (!counts) {
            log::warn("friend: sign-up counts of a wrong length");
            return;
        }
        for (const auto& count : *counts) {
            if (matchRoom_) {
                matchRoom_->onSubMatchSignUpCount(count);
            }
        }
    } else if (sub == SUB_GC_MY_MATCH_HISTORY_RESULT_T || sub == SUB_GC_MY_MATCH_HISTORY_RESULT_F) {
        // The length is checked for both results, but only the `_T` one is passed to the room.
        const auto history = readExactly<std::vector<CMD_GC_MyMatchHistoryResult>>(body);
        if (!history) {
            log::warn("friend: a match history of a wrong length");
            return;
        }
        if (sub == SUB_GC_MY_MATCH_HISTORY_RESULT_T && matchRoom_) {
            matchRoom_->onSubMyMatchHistoryResult(*history);
        }
    }
}

// Takes every user message that has no case of its own and reads it as an echo. A success is
// silent, a failure always shows its text, and anything else shows it only with an error code and
// an attached view.
void FriendMgr::onGenericEcho(std::uint16_t sub, InputStream& body) {
    const auto echo = read_netdata<CMD_GC_ECHO>(body);
    if (sub == SUB_GC_OPERATE_SUCCESS) {
        return;
    }
    if (sub == CMD_ChatServer::SUB_GP_OPERATE_FAILURE) {
        showToast(echo.szDescribeString, toastSeconds);
        return;
    }
    if (echo.lErrorCode != 0 && view()) {
        showToast(echo.szDescribeString, toastSeconds);
    }
}

// What this returns is the record offered to the notices, none where the handler does all there is
// to do. Each body is read in full before its handler runs, so a message cut short leaves the
// stored state as it was.
std::optional<Json> FriendMgr::onUserMessage(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GC_USER_STATUS_NOTIFY: onOnlineStatus(read_netdata<CMD_GC_UserOnlineStatusNotify>(body)); break;
    case SUB_GC_GAME_STATUS_NOTIFY: onGameStatus(read_netdata<CMD_GC_UserGameStatusNotify>(body)); break;
    case SUB_GC_DELETE_FRIEND_NOTIFY: onFriendDeleted(read_netdata<CMD_GC_DeleteFriendNotify>(body)); break;
    // Nothing changes here, but both are still offered to the notices.
    case SUB_GC_MODIFY_FRIEND_NOTIFY:
    case SUB_GC_MODIFY_GROUP_NOTIFY: break;
    case SUB_GC_SEARCH_USER_RESULT: onSearchResult(read_netdata<CMD_GC_SearchUserResult>(body)); break;
    case SUB_GC_APPLYFOR_NOTIFY:
        onFriendNotice(FriendNotifyType::Apply, recordToJson(read_netdata<CMD_GC_ApplyForNotify>(body)));
        break;
    case SUB_GC_RESPOND_NOTIFY:
        // A bare text, unlike the object of an application; readers tell the two apart by the
        // type.
        onFriendNotice(FriendNotifyType::Respond, Json(read_netdata<CMD_GC_RespondNotify>(body).szNotifyContent));
        break;
    case SUB_GC_USER_CHAT_NOTIFY: return onChatLine(read_netdata<CMD_GC_UserChat>(body));
    case SUB_GC_INVITE_GAME_NOTIFY: return onGameInvitation(read_netdata<CMD_GC_InviteGameNotify>(body));
    case SUB_GC_INVITE_PERSONAL_NOTIFY: return onRoomInvitation(read_netdata<CMD_GC_InvitePersonalGameNotify>(body));
    case SUB_GC_TRUMPET_NOTIFY: return recordToJson(read_netdata<CMD_GC_Trumpet_S>(body));
    case SUB_GC_SYSTEM_MESSAGE: return systemMessage(read_netdata<CMD_GC_SystemMessage>(body));
    case SUB_GC_MATCH_SIGNUP_COUNT: onSignUpCount(read_netdata<CMD_GS_S_MatchSignUpCount>(body)); break;
    case SUB_GC_UPDATE_COORDINATE_NOTIFY:
        // The values are not used; the read still makes a body that is too short fail before the
        // position counts as updated.
        read_netdata<CMD_GC_Update_CoordinateNotify>(body);
        onCoordinateUpdated();
        break;
    case SUB_GC_GET_NEARUSER_RESULT: onNearUsers(read_netdata<CMD_GC_Get_NearuserResult>(body)); break;
    case SUB_GC_QUERY_NEARUSER_RESULT: onNearUserFound(read_netdata<CMD_GC_Query_NearuserResult>(body)); break;
    case SUB_GC_QUERY_NEARUSER_ECHO:
    case SUB_GC_UPDATE_COORDINATE_ECHO: onPositionEcho(read_netdata<CMD_GC_ECHO>(body)); break;
    case SUB_GC_TRUMPET_ECHO: onTrumpetEcho(read_netdata<CMD_GC_ECHO>(body)); break;
    case SUB_GC_USER_SHARE_NOTIFY: return onShare(read_netdata<CMD_GC_UserShareNotify>(body));
    default: onGenericEcho(sub, body); break;
    }
    return std::nullopt;
}

void FriendMgr::onOnlineStatus(const CMD_GC_UserOnlineStatusNotify& status) {
    const auto found = std::ranges::find(m_FriendTab, status.dwUserID, &tagClientFriendInfo::dwUserID);
    if (found != m_FriendTab.end()) {
        found->cbMainStatus = status.cbMainStatus;
    }
    // The status decides the order. After the sort `found` may point to another friend, so it must
    // not be used below.
    sortFriends();
    if (FriendView* attached = view()) {
        attached->refreshFriendList();
    }
}

// Unlike the online status, this does not touch the order, so nothing is sorted and the view hears
// of one friend only. A status for someone outside the table is dropped.
void FriendMgr::onGameStatus(const CMD_GC_UserGameStatusNotify& status) {
    const auto found = std::ranges::find(m_FriendTab, status.dwUserID, &tagClientFriendInfo::dwUserID);
    if (found == m_FriendTab.end()) {
        return;
    }
    found->cbGameStatus = status.cbGameStatus;
    found->wServerID = status.wServerID;
    found->wTableID = status.wTableID;
    found->wKindID = status.wKindID;
    found->szServerName = status.szServerName;
    if (FriendView* attached = view()) {
        attached->refreshFriendState(*found, true);
    }
}

void FriendMgr::onFriendDeleted(const CMD_GC_DeleteFriendNotify& deleted) {
    if (const auto found = std::ranges::find(m_FriendTab, deleted.dwFriendUserID, &tagClientFriendInfo::dwUserID);
        found != m_FriendTab.end()) {
        m_FriendTab.erase(found);
    }
    if (FriendView* attached = view()) {
        attached->refreshFriendList();
    }
}

void FriendMgr::onSearchResult(const CMD_GC_SearchUserResult& result) {
    if (FriendView* attached = view()) {
        attached->searchResult(result.FriendInfo);
    }
}

void FriendMgr::onFriendNotice(FriendNotifyType type, const Json& payload) {
    // Stored before the view is told, because the view reads the notices back from the manager.
    insertFriendNotify(type, payload);
    if (FriendView* attached = view()) {
        attached->updateNotifyList();
    }
}

std::optional<Json> FriendMgr::onChatLine(const CMD_GC_UserChat& line) {
    if (!getFriendByID(line.dwSenderID)) {
        // Private chat is between friends; each stranger would leave a file of their own.
        ignore(fmt::format("a chat line from {}, who is not a friend", line.dwSenderID));
        return std::nullopt;
    }
    // The sender appears twice: first as the friend whose chat the line joins, then as the writer
    // of the line.
    insertUserMsg(line.dwSenderID, line.dwSenderID, line.dwTargetUserID, line.szMessageContent);
    Json record = recordToJson(line);
    if (FriendView* attached = view()) {
        attached->messageNotify(record);
    }
    return record;
}

Json FriendMgr::onGameInvitation(const CMD_GC_InviteGameNotify& invitation) {
    // Kept first, so that a view which redraws its chat on the call below already finds the
    // invitation there.
    keepInvitation(invitation.dwSenderID, invitation.szInviteMsg);
    Json record = recordToJson(invitation);
    if (FriendView* attached = view()) {
        attached->messageNotify(record);
    }
    showInvitation(invitation.dwSenderID, " @您一起游戏", invitation.szInviteMsg, std::nullopt);
    return record;
}

Json FriendMgr::onRoomInvitation(const CMD_GC_InvitePersonalGameNotify& invitation) {
    keepInvitation(invitation.dwSenderID, invitation.szInviteMsg);
    Json record = recordToJson(invitation);
    if (FriendView* attached = view()) {
        attached->messageNotify(record);
    }
    showInvitation(invitation.dwSenderID, " @您一起约战", invitation.szInviteMsg, invitation.dwServerNumber);
    return record;
}

// Built field by field and not by `recordToJson`, so that `szString` holds the text cut to
// `wLength` and `bSysMsg` marks the record.
Json FriendMgr::systemMessage(const CMD_GC_SystemMessage& message) {
    const std::string text(utf8::prefix(message.szString, message.wLength));
    return Json::object(
        {{"wType", message.wType}, {"wLength", message.wLength}, {"szString", text}, {"bSysMsg", true}});
}

void FriendMgr::onSignUpCount(const CMD_GS_S_MatchSignUpCount& count) {
    if (matchRoom_) {
        matchRoom_->onSubMatchSignUpCount(count);
    }
}

void FriendMgr::onCoordinateUpdated() {
    login_.bUpdateCoordinate = true;
    // The flag stands for a search that waits for the player's position. It is cleared before the
    // search is sent, so one wait gives one search, and the old results go because `onNearUsers`
    // only adds to them.
    if (m_bQueryNearUserInfo) {
        m_tabNearFriend.clear();
        m_bQueryNearUserInfo = false;
        sendQueryNearUser();
    }
}

// Results add up over several messages, a known user being overwritten and the player left out,
// until `onCoordinateUpdated` empties the table.
void FriendMgr::onNearUsers(const CMD_GC_Get_NearuserResult& result) {
    for (const auto& near : result.NearUserInfo) {
        if (near.dwUserID == playerId()) {
            continue;
        }
        const auto found = std::ranges::find(m_tabNearFriend, near.dwUserID, &tagNearUserInfo::dwUserID);
        if (found == m_tabNearFriend.end()) {
            m_tabNearFriend.push_back(near);
        } else {
            *found = near;
        }
    }
    if (FriendView* attached = view()) {
        attached->refreshNearFriendList(m_tabNearFriend);
    }
}

void FriendMgr::onNearUserFound(const CMD_GC_Query_NearuserResult& result) {
    // Any count but one means there is no single user to report, and no event goes out.
    if (result.cbUserCount == 1) {
        const auto& near = result.NearUserInfo;
        events().dispatch(nearUserEvent, near);
        events().dispatch(playerLocationEvent, UserLocation{near.dwUserID, near.dLongitude, near.dLatitude});
    }
}

void FriendMgr::onPositionEcho(const CMD_GC_ECHO& echo) {
    log::info("friend: {}", echo.szDescribeString);
    // The wait ends whatever the echo says; its error code is not looked at.
    dismissPopWait();
}

void FriendMgr::onTrumpetEcho(const CMD_GC_ECHO& echo) {
    if (echo.lErrorCode == 0) {
        auto& count = login_.nLargeTrumpetCount;
        // The count is kept here without asking the server: 3 becomes 2, and 0 stays 0.
        count = std::max<std::int64_t>(0, count - 1);
        showToast("喇叭发送成功！", toastSeconds);
    } else if (view()) {
        showToast(echo.szDescribeString, toastSeconds);
    }
}

std::optional<Json> FriendMgr::onShare(const CMD_GC_UserShareNotify& share) {
    if (!getFriendByID(share.dwSenderID)) {
        ignore(fmt::format("a share from {}, who is not a friend", share.dwSenderID));
        return std::nullopt;
    }
    onShareNotify(share);
    return recordToJson(share);
}

// Does more than log: the flag makes `onSocketEvent` keep the current message from the notices,
// which returning no record alone would not do.
void FriendMgr::ignore(const std::string& what) {
    log::warn("friend: {} is ignored", what);
    ignored_ = true;
}

void FriendMgr::keepInvitation(std::uint32_t senderId, const std::string& text) {
    // The dialog shows whoever invites, but only a friend's invitation joins a chat that the player can open.
    if (getFriendByID(senderId)) {
        insertUserMsg(senderId, senderId, playerId(), text);
    } else {
        log::info("friend: an invitation from {}, who is not a friend, is not kept", senderId);
    }
}

// Only one invitation is on the screen: a newer one takes the place of the one shown. Without a
// running scene no dialog appears, while a friend's invitation is already in the chat.
void FriendMgr::showInvitation(std::uint32_t senderId, const std::string& text, const std::string& inviteMsg,
                               std::optional<std::uint32_t> roomNumber) {
    if (FriendQueryDialog* shown = m_query.get()) {
        shown->removeFromParent();
    }
    m_query.reset();
    Node* scene = stage().runningScene();
    if (!scene) {
        return;
    }
    const tagClientFriendInfo* sender = getFriendByID(senderId);
    const std::string main = "您的好友 " + (sender ? sender->szNickName : std::string()) + text;
    auto dialog = create<FriendQueryDialog>(
        FriendQueryDialog::Message{main, inviteMsg},
        [this, roomNumber](bool confirmed) {
            m_query.reset();
            // Only a room invitation brings a number; confirming a game invitation just closes the
            // matter.
            if (confirmed && roomNumber) {
                auto& copied = login_.szCopyRoomId;
                // Padded with zeros to six digits, so room 4321 is copied as "004321".
                copied = fmt::format("{:06d}", *roomNumber);
                MultiPlatform::getInstance().copyToClipboard(copied);
                showToast("房间ID复制成功!", 1);
            }
        },
        FriendQueryDialog::DEF_TEXT_SIZE,
        roomNumber ? FriendQueryDialog::QUERY_SURE_CANCEL : FriendQueryDialog::QUERY_SURE);
    dialog->setCanTouchOutside(false);
    // The scene owns the dialog; the weak reference turns empty if the scene goes first.
    m_query = Weak<FriendQueryDialog>(scene->addChild(std::move(dialog), yl::ZORDER::Z_INVITE_DLG));
}

} // namespace zandrel
