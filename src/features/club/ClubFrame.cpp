/*
 * Keeps the session with the club server: one socket, the lists of clubs, members, tables and
 * applications that its replies fill, and the one view that hears of outcomes. contentAndLogin()
 * opens the link, onConnected() logs in, and replies run from onSocketEvent() through onReply() to
 * a handler, which typically changes the lists before it calls report(). Requests with a matching
 * reply are noted in awaited_ and club entries in enteringClubs_, so that replies to neither can
 * be ignored. A lost link is made again while m_nAutoLoginCount lasts.
 */
#include "features/club/ClubFrame.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Servers.h"
#include "net/ClientSocket.h"
#include "presentation/Toast.h"
#include "protocol/Codec.h"
#include "ui/ClientPopWait.h"

#include <algorithm>

#include <fmt/format.h>

namespace zandrel {

namespace {

/// What the session hands the socket once the link is up.
constexpr std::int64_t socketOverTime = 86'400'000;
constexpr std::int64_t socketWaitTime = 50'000'000;
constexpr double toastSeconds = 2;
/// The server may never answer a request; the overlay that waits for it takes no touch away for longer than this.
constexpr double popWaitSeconds = 15;
/// Requests that go unanswered, a refused one among them, are forgotten oldest first beyond this many.
constexpr std::size_t awaitedLimit = 64;

std::uint32_t playerId() {
    return loginState().tabAccountInfo.dwUserID;
}

const std::string& password() {
    return loginState().md5Passwd;
}

/// Removes the element with `id` and appends `item`: a refreshed entry moves to the end.
template <typename Item, typename Id>
void replaceById(std::vector<Item>& list, const Item& item, Id Item::*member) {
    // `item` must not be an element of `list`: the erasure would move or destroy it before it is
    // appended.
    std::erase_if(list, [&](const Item& old) { return old.*member == item.*member; });
    list.push_back(item);
}

// Does the same for members, whose id lies inside UserInfo, where a single member pointer does not
// reach.
void replaceMember(std::vector<tagIMGroupMemberUser>& list, const tagIMGroupMemberUser& member) {
    std::erase_if(list, [&](const auto& old) { return old.UserInfo.dwUserID == member.UserInfo.dwUserID; });
    list.push_back(member);
}

// The pointer leads into the vector, so it holds until an element is added or erased.
tagIMGroupProperty* findGroup(std::vector<tagIMGroupProperty>& list, std::uint32_t groupId) {
    const auto found = std::ranges::find(list, groupId, &tagIMGroupProperty::dwGroupID);
    return found == list.end() ? nullptr : &*found;
}

/// Matches the table of `roomId` in club `groupId`.
auto sameTable(std::uint32_t groupId, std::uint32_t roomId) {
    // The ids are captured by value, because the predicate is used after this function has
    // returned.
    return [=](const tagPersonalTableInfo& table) {
        return table.dwGroupID == groupId && table.dwPersonalRoomID == roomId;
    };
}

} // namespace

ClubFrame& clubFrame() {
    return ClubFrame::getInstance();
}

ClubFrame::ClubFrame() {
    // A logout clears the session, so the clubs of one account do not stay for the next.
    logoutHook_ = user().onLogout.connect([this] { reSetAndDisconnect(); });
}

ClubFrame::~ClubFrame() = default;

// Starts a fresh login with a full budget of reconnections. Club records, members and statistics
// stay held, unlike in reSetAndDisconnect().
void ClubFrame::reSetAndLogin() {
    m_tabApplyMsg.clear();
    m_tabApplyRespondMsg.clear();
    m_tabGroupList.clear();
    m_nAutoLoginCount = autoLoginBudget;
    contentAndLogin();
}

void ClubFrame::reSetAndDisconnect() {
    // With the budget at zero, a close handled by onCloseSocket() does not bring the link back
    // after the logout.
    m_nAutoLoginCount = 0;
    m_Socket.release();
    setLink(ClubLink::Off);
    m_tabApplyMsg.clear();
    m_tabApplyRespondMsg.clear();
    m_tabGroupList.clear();
    m_tabGroupItem.clear();
    m_tabGroupMember.clear();
    m_tabBattleInfo.clear();
    m_nCurrentClub = 0;
    m_nCreateRoomNum = 0;
    m_nConsumeIngot = 0;
    enteringClubs_.clear();
    awaited_.clear();
    // Comes last, so that the view still hears of the link going off above.
    setViewFrame(nullptr, nullptr);
}

void ClubFrame::contentAndLogin() {
    // The old socket goes first; one link exists at a time.
    m_Socket.release();
    // A new link answers nothing that was asked on the old one.
    awaited_.clear();
    enteringClubs_.clear();
    tablesMismatched_ = false;
    // Set before the socket is opened, so that a state which a socket event sets is not
    // overwritten with Connecting.
    setLink(ClubLink::Connecting);
    const auto& servers = yl::servers();
    m_Socket.open([this](InputStream& event) { onSocketEvent(event); })
        .connectSocket(servers.LOGONSERVER, servers.CLUBPORT);
}

void ClubFrame::setLink(ClubLink state) {
    // The new state is stored before the report, so a view that reads it from its callback sees
    // the new one. Setting the same state again reports nothing.
    if (std::exchange(link_, state) != state) {
        report(club::LinkChanged{});
    }
}

bool ClubFrame::isConnected() const {
    // True while a socket is held, which is already so while the link is still being made; it does
    // not mean that the login has succeeded.
    return static_cast<bool>(m_Socket);
}

void ClubFrame::setWaitTime(std::int64_t milliseconds) {
    if (m_Socket) {
        m_Socket->setwaittime(milliseconds);
    }
}

void ClubFrame::setViewFrame(const Node* view, Callback callback) {
    // The watch tells report() whether the view still exists; the raw pointer serves releaseView()
    // for comparison.
    viewWatch_ = watchOf(view);
    _viewFrame = view;
    viewCallback_ = view ? std::move(callback) : nullptr;
}

void ClubFrame::releaseView(const Node* view) {
    // A view that was replaced meanwhile changes nothing here, so closing an old popup does not
    // cut off the one that claimed the frame after it.
    if (view && view == _viewFrame) {
        setViewFrame(nullptr, nullptr);
    }
}

void ClubFrame::showPopWait() {
    // A request made while the overlay is up shares it and its time limit: shown at 0 s and asked
    // for again at 10 s, it still goes at 15 s.
    if (isPopWaitShown()) {
        return;
    }
    if (Node* scene = stage().runningScene()) {
        _popWait = Weak<WaitOverlay>(create<PopWait>()->showWithNoTimeout(*scene));
        popWaitBound_ = scheduler().after(popWaitSeconds, [this] { dismissPopWait(); });
    }
}

void ClubFrame::dismissPopWait() {
    // The timer is cancelled first, or one left from this overlay could take down the next one
    // early.
    popWaitBound_.cancel();
    if (WaitOverlay* overlay = _popWait.get()) {
        overlay->dismiss();
    }
    _popWait.reset();
}

bool ClubFrame::isPopWaitShown() const {
    // The weak handle gives null once the overlay is gone, which counts as not shown.
    const WaitOverlay* overlay = _popWait.get();
    return overlay && overlay->isShow();
}

bool ClubFrame::sendSocketData(const OutPutStream& packet) {
    // Without a socket the packet is dropped and no new link is started.
    if (!m_Socket) {
        return false;
    }
    if (!m_Socket->sendData(packet)) {
        // A failed send counts as a lost link. A new connection may already be under way on
        // return, but the packet is not sent again; the caller learns that from false.
        onCloseSocket();
        return false;
    }
    return true;
}

template <typename Record>
bool ClubFrame::send(std::uint16_t main, std::uint16_t sub, const Record& record, std::string_view what) {
    // The record is wrapped under its two codes; `what` serves the log line alone.
    if (sendSocketData(makePacket(main, sub, record))) {
        return true;
    }
    log::info("club: {} could not be sent", what);
    return false;
}

bool ClubFrame::sendLoginServer() {
    if (send(MDM_GA_LOGIC_SERVICE, SUB_GA_LOGON_SERVER, SUB_GA_LogonServer{playerId(), password()}, "the login")) {
        // The login goes out under the logic service and is answered under the group service, so
        // the wait carries other codes than the request. It is noted after the send, because a
        // failed send can clear awaited_ on its way through contentAndLogin().
        await(MDM_GA_GROUP_SERVICE, SUB_GA_LOGON_SUCCESS);
        return true;
    }
    dismissPopWait();
    showToast("连接俱乐部服务器失败，请返回大厅重新进入", toastSeconds);
    return false;
}

bool ClubFrame::sendSearchGroup(std::uint32_t groupId) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_GROUP, SUB_GA_SearchGroup{playerId(), groupId}, "a search")) {
        return false;
    }
    // Noted without the club's id, so a search result ends the oldest search.
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_RESULT);
    return true;
}

bool ClubFrame::sendCreateGroup(const ClubCreateRequest& request) {
    // No wait is noted: the new club arrives as SUB_GA_GROUP_PROPERTY, which onGroupCreated()
    // takes without asking who wanted it.
    return send(MDM_GA_LOGIC_SERVICE, SUB_GA_CREATE_GROUP,
                SUB_GA_CreateGroup{.cbPayType = request.cbPayType,
                                   .cbCurrencyKind = request.cbCurrencyKind,
                                   .cbBattleMask = request.cbBattleMask,
                                   .dwUserID = playerId(),
                                   .dwStationID = request.dwStationID,
                                   .szPassword = password(),
                                   .szGroupName = request.szGroupName,
                                   .szGroupIntroduce = request.szGroupIntroduce},
                "a new club");
}

bool ClubFrame::sendUpdateGroup(const OutPutStream* packet) {
    // A null packet counts as a failed send. No wait is noted for an update; a sender recognises
    // its own by what UpdateGroup reports, as ClubDiamondTransfer does with the club and the
    // wealth bit.
    if (!packet || !sendSocketData(*packet)) {
        log::info("club: an update could not be sent");
        return false;
    }
    return true;
}

bool ClubFrame::sendGroupConfigInfo(const OutPutStream* packet) {
    if (!packet || !sendSocketData(*packet)) {
        log::info("club: a play configuration could not be sent");
        return false;
    }
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS);
    return true;
}

bool ClubFrame::sendDeleteGroupConfig(std::uint32_t groupId, std::uint32_t configId) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_DELETE_CONFIG,
              SUB_GA_DeleteConfig{playerId(), groupId, configId, password()}, "a configuration's deletion")) {
        return false;
    }
    // A deletion is confirmed by the same reply as a saved configuration, so with both under way
    // the first reply ends the older wait.
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS);
    return true;
}

bool ClubFrame::sendDeleteGroup(std::uint32_t groupId, std::uint32_t stationId) {
    // The deletion comes back through onGroupDeleted(), which asks for no wait.
    return send(MDM_GA_LOGIC_SERVICE, SUB_GA_DELETE_GROUP,
                SUB_GA_DeleteGroup{groupId, stationId, playerId(), password()}, "a dismissal");
}

bool ClubFrame::sendDeleteMember(std::uint32_t groupId, std::uint32_t memberId) {
    return send(MDM_GA_LOGIC_SERVICE, SUB_GA_DELETE_MEMBER,
                SUB_GA_DeleteMember{groupId, memberId, playerId(), password()}, "a removal");
}

bool ClubFrame::sendApplyRequest(std::uint32_t groupId, std::uint32_t stationId) {
    return send(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_REQUEST,
                SUB_GA_ApplyRequest{groupId, playerId(), stationId, password()}, "an application");
}

bool ClubFrame::sendApplyRespond(std::uint32_t messageId, std::uint32_t groupId, std::uint32_t applicantId,
                                 std::uint8_t status) {
    return send(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_RESPOND,
                SUB_GA_ApplyRespond{messageId, playerId(), password(), groupId, applicantId, status}, "an answer");
}

bool ClubFrame::sendApplyDelete(std::uint32_t messageId, std::uint8_t messageType) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DELETE,
              SUB_GA_ApplyDelete{messageId, messageType, playerId(), password()}, "a withdrawal")) {
        return false;
    }
    // The message id pairs the reply with its own withdrawal: with 7 and 9 under way, a reply
    // about 9 ends the wait for 9 although 7 is older.
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DEL_RESULT, messageId);
    return true;
}

bool ClubFrame::sendQueryBattleInfo(std::uint32_t groupId) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE, SUB_GA_QueryBattle{groupId, playerId(), password()},
              "a statistics query")) {
        return false;
    }
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE_RESULT);
    return true;
}

bool ClubFrame::sendSetSettleInfo(std::uint32_t groupId, std::uint32_t memberId, std::uint32_t settleCount) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE,
              SUB_GA_SetSettle{groupId, memberId, settleCount, playerId(), password()}, "a settlement")) {
        return false;
    }
    // Keyed by the member, so settlements of several members can be answered in any order.
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT, memberId);
    return true;
}

bool ClubFrame::sendQueryBattleTotal(std::uint32_t groupId) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_TOTAL_BATTLE, SUB_GA_QueryBattle{groupId, playerId(), password()},
              "a totals query")) {
        return false;
    }
    // The totals come in the same record type as the statistics, and their own sub code keeps the
    // two waits apart.
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_TOTAL_RESULT);
    return true;
}

bool ClubFrame::sendEnterGroup(std::uint32_t groupId) {
    if (!send(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_GROUP, SUB_GA_EnterGroup{playerId(), groupId}, "an entry")) {
        return false;
    }
    // Entries have a queue of their own, in the order of asking, because the reply that completes
    // one does not name its club. The club's record and members are accepted while its id is in
    // this queue.
    enteringClubs_.push_back(groupId);
    return true;
}

bool ClubFrame::sendExitGroup(std::uint32_t groupId) {
    return send(MDM_GA_GROUP_SERVICE, SUB_GA_LEAVE_GROUP, SUB_GA_LeaveGroup{playerId(), groupId}, "a leave");
}

bool ClubFrame::sendGetTableList(std::uint16_t kindId, std::uint32_t groupId) {
    if (!send(MDM_GA_BATTLE_SERVICE, SUB_GA_QUERY_TABLE, CMD_GA_QueryTable{kindId, groupId}, "a table query")) {
        return false;
    }
    // Its lists name the club; their end does not, and ends the oldest query.
    await(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, groupId);
    return true;
}

bool ClubFrame::sendGetTableUserList(std::uint32_t groupId, std::uint32_t roomId) {
    if (!send(MDM_GA_BATTLE_SERVICE, SUB_GA_GET_TABLE_USERLIST, CMD_GA_GetTableUserList{groupId, roomId},
              "a seat query")) {
        return false;
    }
    // Noted without club or room, so a seat list is taken as the answer to the oldest seat query.
    await(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST);
    return true;
}

// Appends, so awaited_ stays in the order of asking, and answers() relies on that to end the
// oldest match. A reply to a forgotten wait is ignored when it comes.
void ClubFrame::await(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key) {
    if (awaited_.size() >= awaitedLimit) {
        awaited_.erase(awaited_.begin());
    }
    awaited_.push_back({main, sub, key});
}

bool ClubFrame::isEntering(std::uint32_t groupId) const {
    return std::ranges::find(enteringClubs_, groupId) != enteringClubs_.end();
}

// Looks without ending the wait and disregards keys, unlike answers().
bool ClubFrame::isAwaited(std::uint16_t main, std::uint16_t sub) const {
    return std::ranges::any_of(awaited_, [&](const Awaited& one) { return one.main == main && one.sub == sub; });
}

// Ends the oldest wait that fits the reply, and tells whether there was one.
bool ClubFrame::answers(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key) {
    const auto found = std::ranges::find_if(awaited_, [&](const Awaited& one) {
        // A key missing on either side fits any. With tables awaited for clubs 5 and 8, a reply
        // keyed 8 ends the second wait, and a reply without a key ends the first.
        return one.main == main && one.sub == sub && (!key || !one.key || one.key == key);
    });
    if (found == awaited_.end()) {
        log::warn("club: reply {}/{}{} answers no request; ignored", main, sub,
                  key ? fmt::format(" about {}", *key) : std::string());
        return false;
    }
    awaited_.erase(found);
    return true;
}

// Gives up the request that an unreadable reply would have answered, so that it does not stay
// noted, and tells the player what failed.
void ClubFrame::onUnreadableAnswer(std::uint16_t main, std::uint16_t sub) {
    const char* failed = nullptr;
    if (main == MDM_GA_GROUP_SERVICE &&
        (sub == SUB_GA_GROUP_ITEM || sub == SUB_GA_GROUP_MEMBER || sub == SUB_GA_ENTER_SUCCESS)) {
        // The club's id may be the unreadable part, so the oldest entry is the one given up. With
        // no entry under way there is nobody to tell.
        if (enteringClubs_.empty()) {
            return;
        }
        enteringClubs_.pop_front();
        failed = "club_enter_failed";
    } else if (isAwaited(main, sub)) {
        // Called without a key for the same reason: the oldest wait of these codes ends.
        answers(main, sub);
        if (main == MDM_GA_BATTLE_SERVICE) {
            failed = sub == SUB_GA_TABLE_USERLIST ? "club_seats_failed" : "club_tables_failed";
        } else if (sub == SUB_GA_QUERY_BATTLE_RESULT || sub == SUB_GA_SETTLE_BATTLE_RESULT ||
                   sub == SUB_GA_TOTAL_RESULT) {
            failed = "club_statistics_failed";
        } else if (sub == SUB_GA_SEARCH_RESULT) {
            failed = "club_search_failed";
        } else {
            failed = "club_request_failed";
        }
    } else {
        // Data that nobody asked for is passed over without a toast.
        return;
    }
    dismissPopWait();
    showToast(tr(failed), toastSeconds);
}

// The pointer holds until m_tabGroupItem gains or loses an entry. The record behind groupItem is
// replaced rather than edited, so a shared pointer copied from it keeps the old values.
const ClubGroupEntry* ClubFrame::findGroupItem(std::uint32_t groupId) const {
    const auto found = std::ranges::find(m_tabGroupItem, groupId, &ClubGroupEntry::groupID);
    return found == m_tabGroupItem.end() ? nullptr : &*found;
}

// Null means that the club's members are not known, which differs from an entry with an empty
// list.
const ClubMemberEntry* ClubFrame::findGroupMember(std::uint32_t groupId) const {
    const auto found = std::ranges::find(m_tabGroupMember, groupId, &ClubMemberEntry::groupID);
    return found == m_tabGroupMember.end() ? nullptr : &*found;
}

void ClubFrame::onSocketEvent(InputStream& event) {
    // An event that arrives after the socket was released belongs to no current link.
    if (!m_Socket) {
        return;
    }
    // MAIN_SOCKET_INFO marks events of the link itself; other main codes are replies from the
    // server.
    if (event.getmain() != yl::MAIN_SOCKET_INFO) {
        const auto main = event.getmain();
        const auto sub = event.getsub();
        // A body that ends early throws from within a handler. Catching it here loses that one
        // reply and keeps the link.
        try {
            onReply(main, sub, event);
        } catch (const TruncatedPacket& error) {
            log::warn("club: reply {}/{} cut short: {}", main, sub, error.what());
            // Updates are not noted in awaited_, so onUnreadableAnswer() would pass over one in
            // silence. The view is told instead, and a waiting diamond transfer is given up on
            // this outcome.
            if (main == MDM_GA_GROUP_SERVICE && sub == SUB_GA_GROUP_UPDATE) {
                dismissPopWait();
                report(club::UpdateUnreadable{});
            }
            onUnreadableAnswer(main, sub);
        }
        // A server reply takes the overlay down whichever request it belongs to, an ignored one
        // included.
        dismissPopWait();
        return;
    }
    switch (event.getsub()) {
    case yl::SUB_SOCKET_CONNECT: onConnected(); break;
    // The code may be missing from the event, hence the optional that onSocketError() takes.
    case yl::SUB_SOCKET_ERROR: onSocketError(event.readword()); break;
    default: onCloseSocket(); break;
    }
}

void ClubFrame::onConnected() {
    // m_Socket is not null here, since onSocketEvent() has checked it.
    m_Socket->setovertime(socketOverTime);
    m_Socket->setwaittime(socketWaitTime);
    sendLoginServer();
}

// Makes the link again while the budget lasts, and sets `why` once it is spent. With a budget of
// 2, the first two losses each start a new connection and the third one is what the view sees as
// the reason.
void ClubFrame::onCloseSocket(ClubLink why) {
    m_Socket.release();
    if (m_nAutoLoginCount > 0) {
        --m_nAutoLoginCount;
        contentAndLogin();
    } else {
        setLink(why);
    }
}

void ClubFrame::onSocketError(std::optional<std::uint16_t> code) {
    // An empty code equals neither constant, so an error without one ends as Unreachable.
    if (code == ClientSocket::ERROR_BROKEN) {
        log::warn("club: the server sent a frame of impossible size; the link is closed and made again");
    }
    // This may have started the next connection before it returns, so the lines below must not
    // assume a closed link.
    onCloseSocket(code == yl::SOCKET_ERROR_TIMEOUT ? ClubLink::TimedOut : ClubLink::Unreachable);
    if (!code) {
        return;
    }
    if (*code == yl::SOCKET_ERROR_TIMEOUT) {
        // The next connection, not the one just started, goes to the next login host.
        yl::servers().selectNextLogonServer();
        return;
    }
    showToast(fmt::format("网络错误，code：{}", *code), toastSeconds);
}

void ClubFrame::report(const ClubOutcome& outcome) {
    // A view destroyed without releaseView() fails the watch, and its callback is not run.
    if (viewWatch_ && viewCallback_) {
        // The copy keeps the callback alive while it runs: it may call setViewFrame(), which
        // replaces viewCallback_.
        const Callback callback = viewCallback_;
        callback(outcome);
    }
}

void ClubFrame::showFailure(const std::string& text) {
    showToast(text, toastSeconds);
}

// Goes out through sendUserInfo(), so it does not depend on which view holds the frame.
void ClubFrame::raiseDeleteNotice() {
    sendUserInfo(yl::VT_CULB_DELETE_NOTIFY);
}

template <typename Record>
std::optional<Record> ClubFrame::readWhole(InputStream& body, std::uint16_t main, std::uint16_t sub) {
    // Gives nothing when the body and the counts in it disagree. onUnreadableAnswer() has then
    // ended the wait and told the player, so callers just return.
    auto record = readExactly<Record>(body);
    if (!record) {
        log::warn("club: reply {}/{} holds other than the records it counts; ignored", main, sub);
        onUnreadableAnswer(main, sub);
    }
    return record;
}

void ClubFrame::keepTable(tagPersonalTableInfo table) {
    // Lists that a lost finish leaves open add up, and a table that they or a creation name again is one table.
    const auto same = std::ranges::find_if(m_tabRoomInfoList, [&](const tagPersonalTableInfo& held) {
        // Club and room together identify a table; a match on the room alone is not enough.
        return held.dwGroupID == table.dwGroupID && held.dwPersonalRoomID == table.dwPersonalRoomID;
    });
    if (same != m_tabRoomInfoList.end()) {
        log::warn("club: table {} of club {} listed again; the newer record stands", table.dwPersonalRoomID,
                  table.dwGroupID);
        m_tabRoomInfoList.erase(same);
    }
    m_tabRoomInfoList.push_back(std::move(table));
}

void ClubFrame::onReply(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    switch (main) {
    case MDM_GA_LOGIC_SERVICE: onLogicReply(sub, body); break;
    case MDM_GA_GROUP_SERVICE: onGroupReply(sub, body); break;
    case MDM_GA_BATTLE_SERVICE: onBattleReply(sub, body); break;
    // Replies with an unknown main code are ignored, as the handlers below do with unknown sub
    // codes.
    default: break;
    }
}

void ClubFrame::onLogicReply(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GA_APPLY_MESSAGE: onApplyMessages(body); break;
    case SUB_GA_SEARCH_RESULT: onSearchResult(body); break;
    case SUB_GA_WEALTH_UPDATE: read_netdata<SUB_GA_WealthUpdate>(body); break;
    case SUB_GA_APPLY_DEL_RESULT: onApplyDeleted(read_netdata<SUB_GA_ApplyDelResult>(body)); break;
    case SUB_GA_OPERATE_FAILURE: onOperateFailure(read_netdata<SUB_GA_OperateFailure>(body).szErrorDescribe); break;
    case SUB_GA_OPERATE_SUCCESS:
        // Nothing of the record is used, but reading it makes a body cut short throw before
        // success is reported.
        read_netdata<SUB_GA_OperateSuccess>(body);
        report(club::OperateSuccess{});
        break;
    case SUB_GA_SYSTEM_MESSAGE: log::info("club: a system message"); break;
    case SUB_GA_CONFIG_SUCCESS: onConfigSuccess(read_netdata<CMD_GA_ConfigSuccess>(body).dwConfigID); break;
    case SUB_GA_QUERY_BATTLE_RESULT: onBattleStatistics(body); break;
    case SUB_GA_SETTLE_BATTLE_RESULT: onSettled(read_netdata<tagClubSettleBattleInfo>(body)); break;
    case SUB_GA_TOTAL_RESULT: onBattleTotals(read_netdata<SUB_GA_BattleResult>(body)); break;
    default: break;
    }
}

void ClubFrame::onGroupReply(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GA_ENTER_FAILURE: onEnterFailure(body); break;
    case SUB_GA_GROUP_ITEM: onGroupItem(read_netdata<SUB_GA_GroupItem>(body).GroupItem); break;
    case SUB_GA_GROUP_MEMBER: onGroupMembers(body); break;
    case SUB_GA_ENTER_SUCCESS: onEnterSuccess(); break;
    case SUB_GA_QUERY_PROPERTY: onGroupProperties(body); break;
    case SUB_GA_QUERY_PROPERTY_END:
        // The link is Listed before the list is reported, so the view hears LinkChanged first, if
        // the state changed, and then GroupList.
        setLink(ClubLink::Listed);
        report(club::GroupList{});
        break;
    case SUB_GA_GROUP_PROPERTY: onGroupCreated(read_netdata<tagIMGroupProperty>(body)); break;
    case SUB_GA_GROUP_UPDATE: onGroupUpdate(body); break;
    case SUB_GA_GROUP_DELETE: onGroupDeleted(read_netdata<CMD_GA_GroupDelete>(body).dwGroupID); break;
    case SUB_GA_MEMBER_DELETE: onMemberDeleted(read_netdata<SUB_GA_MemberDelete>(body)); break;
    case SUB_GA_MEMBER_INSERT: onMemberInserted(read_netdata<SUB_GA_MemberInsert>(body)); break;
    case SUB_GA_GETREPOND: log::debug("club: acknowledged"); break;
    case SUB_GA_LOGON_SUCCESS:
        // A login success that no login on this link asked for is not reported.
        if (answers(MDM_GA_GROUP_SERVICE, SUB_GA_LOGON_SUCCESS)) {
            report(club::LoginGroupSuccess{});
        }
        break;
    default: break;
    }
}

void ClubFrame::onBattleReply(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_GA_TABLE_LIST: onTableList(body); break;
    case SUB_GA_TABLE_USERLIST: onTableUsers(read_netdata<CMD_GA_TableUserList>(body)); break;
    // This failure gets a toast and no report, whereas onOperateFailure() does both.
    case SUB_GA_OPERATE_FAILED: showFailure(read_netdata<CMD_GA_OperateFailed>(body).szErrorDescribe); break;
    case SUB_GA_TABLE_LIST_FINISH: onTableListFinish(); break;
    case SUB_GA_USER_TABLE_STATUS: onTableStatus(read_netdata<CMD_GA_UserTableStatus>(body)); break;
    case SUB_GA_TABLE_START: log::debug("club: a table started"); break;
    case SUB_GA_TABLE_CREATE:
        keepTable(read_netdata<tagPersonalTableInfo>(body));
        // Reported like the end of a list query, so a view refreshes its tables the same way for
        // both.
        report(club::GetTableListFinish{});
        break;
    case SUB_GA_TABLE_DISMISS: onTableDismissed(read_netdata<CMD_CS_S_DismissClubTable>(body)); break;
    default: break;
    }
}

void ClubFrame::onApplyMessages(InputStream& body) {
    const auto whole = readWhole<CMD_GA_ApplyMessage>(body, MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_MESSAGE);
    if (!whole) {
        return;
    }
    const auto& reply = *whole;
    for (const auto& message : reply.ApplyMessage) {
        if (reply.cbMessageType == APPLY_MSG_TYPE_REQUEST) {
            replaceById(m_tabApplyMsg, message, &tagIMApplyMessage::dwMessageID);
        } else if (reply.cbMessageType == APPLY_MSG_TYPE_RESPOND) {
            // The old message goes whatever the new status is, and comes back only while it is
            // undecided. Message 12, held as pending and sent again as agreed, thus leaves the
            // list.
            std::erase_if(m_tabApplyRespondMsg,
                          [&](const auto& old) { return old.dwMessageID == message.dwMessageID; });
            if (message.cbMessageStatus != APPLY_STATUS_AGREE && message.cbMessageStatus != APPLY_STATUS_REFUSE) {
                m_tabApplyRespondMsg.push_back(message);
            }
        }
    }
    // Reported once for the whole batch, after the lists are complete.
    report(club::ApplyMessageList{});
}

void ClubFrame::onSearchResult(InputStream& body) {
    auto found = readWhole<CMD_GA_SearchResult>(body, MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_RESULT);
    // The order matters: readWhole() has already ended the wait of an unreadable reply, and
    // calling answers() then would end the wait of another search.
    if (found && answers(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_RESULT)) {
        report(club::SerchGroupResult{std::move(found->GroupProperty)});
    }
}

void ClubFrame::onApplyDeleted(const SUB_GA_ApplyDelResult& reply) {
    if (!answers(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DEL_RESULT, reply.dwMessageID)) {
        return;
    }
    // A failed withdrawal ends its wait but leaves the message listed.
    if (!reply.bDelResult) {
        showFailure(reply.szErrorDescribe);
        return;
    }
    const auto matches = [&](const auto& message) { return message.dwMessageID == reply.dwMessageID; };
    if (reply.cbMessageType == APPLY_MSG_TYPE_REQUEST) {
        std::erase_if(m_tabApplyMsg, matches);
    } else if (reply.cbMessageType == APPLY_MSG_TYPE_RESPOND || reply.cbMessageType == APPLY_MSG_TYPE_DELETE) {
        // Types RESPOND and DELETE share one list.
        std::erase_if(m_tabApplyRespondMsg, matches);
    }
    report(club::DeleteMessage{});
}

void ClubFrame::onOperateFailure(std::string text) {
    // The text is shown before it is moved into the outcome, which would leave it unspecified.
    showFailure(text);
    report(club::OperateFailure{std::move(text)});
}

void ClubFrame::onConfigSuccess(std::uint32_t configId) {
    if (answers(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS)) {
        // The id is passed on as the server gave it; it plays no part in the matching.
        report(club::ConfigSuccess{configId});
    }
}

void ClubFrame::onBattleStatistics(InputStream& body) {
    auto whole = readWhole<SUB_GA_BattleResult>(body, MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE_RESULT);
    // No club spends fewer than no diamonds: such statistics are told as unreadable.
    if (whole && whole->lConsumeIngot < 0) {
        log::warn("club: statistics of {} diamonds spent; refused", whole->lConsumeIngot);
        // Ends the wait itself, hence the return before answers() is reached.
        onUnreadableAnswer(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE_RESULT);
        return;
    }
    // An unreadable reply stops at the first test, so no second wait is ended for it.
    if (!whole || !answers(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE_RESULT)) {
        return;
    }
    auto& reply = *whole;
    m_nCreateRoomNum = reply.dwCreateCount;
    m_nConsumeIngot = reply.lConsumeIngot;
    m_tabBattleInfo = std::move(reply.BattleInfo);
    report(club::GetBattleInfo{});
}

void ClubFrame::onSettled(const tagClubSettleBattleInfo& settled) {
    if (answers(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT, settled.dwUserID)) {
        // The settled member moves to the end of the list, and the totals stay as they were.
        replaceById(m_tabBattleInfo, settled, &tagClubSettleBattleInfo::dwUserID);
        report(club::SetSettleInfo{});
    }
}

void ClubFrame::onBattleTotals(const SUB_GA_BattleResult& totals) {
    // The wait ends first, so totals refused below are not waited for any longer.
    if (!answers(MDM_GA_LOGIC_SERVICE, SUB_GA_TOTAL_RESULT)) {
        return;
    }
    if (totals.lConsumeIngot < 0) {
        log::warn("club: totals of {} diamonds spent; refused", totals.lConsumeIngot);
        return;
    }
    m_nCreateRoomNum = totals.dwCreateCount;
    m_nConsumeIngot = totals.lConsumeIngot;
}

void ClubFrame::onEnterFailure(InputStream& body) {
    if (!enteringClubs_.empty()) {
        // The failure is taken to concern the oldest entry. It ends before the text is read, so a
        // text cut short does not leave the club in the queue.
        enteringClubs_.pop_front();
    }
    showFailure(read_netdata<SUB_GA_EnterFailure>(body).szErrorDescribe);
    dismissPopWait();
}

void ClubFrame::onGroupItem(tagIMGroupItem record) {
    // Stored as const and shared: later updates put a new record in its place.
    auto item = std::make_shared<const tagIMGroupItem>(std::move(record));
    const auto groupId = item->GroupProperty.dwGroupID;
    if (!isEntering(groupId)) {
        log::warn("club: the record of club {}, which is not being entered; ignored", groupId);
        return;
    }
    std::erase_if(m_tabGroupItem, [&](const auto& entry) { return entry.groupID == groupId; });
    m_tabGroupItem.push_back({groupId, std::move(item)});
    // Says that the club's record has come. The completed entry is reported separately, as
    // GroupEnterSuccess from onEnterSuccess().
    report(club::EnterSuccess{});
}

void ClubFrame::onGroupMembers(InputStream& body) {
    const auto groupId = body.readdword();
    // Checked before a member is read: if a member took 100 bytes, a rest of 250 would be refused
    // whole instead of giving two members and a fragment.
    if (!groupId || body.remaining() % wireSize<tagIMGroupMemberUser> != 0) {
        log::warn("club: a member list of {} bytes does not fit whole members", body.remaining());
        return;
    }
    if (!isEntering(*groupId)) {
        log::warn("club: the members of club {}, which is not being entered; ignored", *groupId);
        return;
    }
    ClubMemberEntry entry{*groupId, {}};
    // Starting from the members already held lets a list that comes in several replies add up.
    if (const auto* old = findGroupMember(*groupId)) {
        entry = *old;
    }
    while (body.remaining() > 0) {
        // Members go into the copy, so an exception while reading leaves the held list as it was.
        replaceMember(entry.memberInfo, read_netdata<tagIMGroupMemberUser>(body));
    }
    std::erase_if(m_tabGroupMember, [&](const auto& old) { return old.groupID == *groupId; });
    m_tabGroupMember.push_back(std::move(entry));
}

void ClubFrame::onEnterSuccess() {
    // It does not name the club: it completes the entry under way, and nothing else.
    if (enteringClubs_.empty()) {
        log::warn("club: an entry completed that was never asked for; ignored");
        return;
    }
    // The current club is set before the report, so the view's callback can already use it.
    m_nCurrentClub = enteringClubs_.front();
    enteringClubs_.pop_front();
    report(club::GroupEnterSuccess{});
}

void ClubFrame::onGroupProperties(InputStream& body) {
    const auto groups = readWhole<CMD_GA_QueryProperty>(body, MDM_GA_GROUP_SERVICE, SUB_GA_QUERY_PROPERTY);
    // An unreadable reply runs the loop over an empty vector. Nothing is reported per part;
    // SUB_GA_QUERY_PROPERTY_END does that for the whole list.
    for (const auto& group : groups ? groups->GroupProperty : std::vector<tagIMGroupProperty>{}) {
        replaceById(m_tabGroupList, group, &tagIMGroupProperty::dwGroupID);
    }
}

void ClubFrame::onGroupCreated(const tagIMGroupProperty& group) {
    replaceById(m_tabGroupList, group, &tagIMGroupProperty::dwGroupID);
    report(club::CreateGroupSuccess{});
}

void ClubFrame::onGroupUpdate(InputStream& body) {
    const auto head = read_netdata<CMD_GA_GroupUpdate>(body);
    // The records are read before anything is changed, so an update cut short throws with the held
    // record still whole.
    const auto change = readGroupChange(body, head.cbUpdateKind);
    // No club holds fewer than no diamonds: such a change is refused whole, as one cut short is.
    if (change.wealth && (change.wealth->lIngot < 0 || change.wealth->lRoomCard < 0)) {
        log::warn("club: a change of club {} to {} diamonds and {} room cards; refused", head.dwGroupID,
                  change.wealth->lIngot, change.wealth->lRoomCard);
        dismissPopWait();
        report(club::UpdateUnreadable{});
        return;
    }
    const auto entry = std::ranges::find(m_tabGroupItem, head.dwGroupID, &ClubGroupEntry::groupID);
    if (entry != m_tabGroupItem.end()) {
        // The changes go into a copy that then replaces the shared record, so whoever still holds
        // the old one does not see it change halfway. Parts that the update does not carry keep
        // their values.
        auto item = std::make_shared<tagIMGroupItem>(*entry->groupItem);
        if (change.wealth) {
            item->GroupWealth = *change.wealth;
        }
        if (change.property) {
            item->GroupProperty = *change.property;
        }
        if (change.battleRule) {
            item->GroupBattleRule = *change.battleRule;
        }
        entry->groupItem = std::move(item);
    }
    // Reported even when the club's record is not held, so a receiver must check findGroupItem()
    // for null.
    report(club::UpdateGroup{head.dwGroupID, change.kindBits()});
}

void ClubFrame::onGroupDeleted(std::uint32_t groupId) {
    std::erase_if(m_tabGroupList, [&](const auto& group) { return group.dwGroupID == groupId; });
    raiseDeleteNotice();
    report(club::DeleteGroup{groupId});
}

void ClubFrame::onMemberDeleted(const SUB_GA_MemberDelete& reply) {
    const auto members = std::ranges::find(m_tabGroupMember, reply.dwGroupID, &ClubMemberEntry::groupID);
    auto* group = findGroup(m_tabGroupList, reply.dwGroupID);
    // Where the club's members are known, only one of them can go; a count cannot go below none.
    auto member = members == m_tabGroupMember.end() ? std::vector<tagIMGroupMemberUser>::iterator()
                                                    : std::ranges::find_if(members->memberInfo, [&](const auto& one) {
                                                          return one.UserInfo.dwUserID == reply.dwMemberID;
                                                      });
    // Both refusals come before the first change, so the member list and the count change together
    // or not at all.
    if (members != m_tabGroupMember.end() && member == members->memberInfo.end()) {
        log::warn("club: removal of {}, who is no member of club {}; ignored", reply.dwMemberID, reply.dwGroupID);
        return;
    }
    if (group && group->wMemberCount == 0) {
        log::warn("club: removal of {} from club {}, which has no members; ignored", reply.dwMemberID, reply.dwGroupID);
        return;
    }
    if (members != m_tabGroupMember.end()) {
        members->memberInfo.erase(member);
    }
    if (group) {
        // Counted before the erasure below, after which `group` no longer points at this club.
        --group->wMemberCount;
        // When the removed member is the player, the club itself leaves the list and the deletion
        // notice goes out.
        if (reply.dwMemberID == playerId()) {
            std::erase_if(m_tabGroupList, [&](const auto& one) { return one.dwGroupID == reply.dwGroupID; });
            raiseDeleteNotice();
        }
    }
    report(club::DeleteMember{});
}

void ClubFrame::onMemberInserted(const SUB_GA_MemberInsert& reply) {
    const auto members = std::ranges::find(m_tabGroupMember, reply.dwGroupID, &ClubMemberEntry::groupID);
    bool known = false;
    if (members != m_tabGroupMember.end()) {
        // Must be found out before replaceMember(), after which the member is listed in any case.
        // Where the club's members are not held, `known` stays false and the insertion is counted.
        known = std::ranges::any_of(members->memberInfo, [&](const auto& one) {
            return one.UserInfo.dwUserID == reply.MemberUser.UserInfo.dwUserID;
        });
        replaceMember(members->memberInfo, reply.MemberUser);
    }
    // A member listed already is only described again.
    auto* group = findGroup(m_tabGroupList, reply.dwGroupID);
    // The count has 16 bits: one more than 65535 would wrap round to 0.
    if (group && !known && group->wMemberCount == UINT16_MAX) {
        log::warn("club: club {} cannot count one more member; the count stays", reply.dwGroupID);
    } else if (group && !known) {
        ++group->wMemberCount;
    }
    report(club::InsertMember{});
}

void ClubFrame::onTableList(InputStream& body) {
    auto whole = readWhole<CMD_GA_TableList>(body, MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST);
    if (!whole) {
        return;
    }
    auto& reply = *whole;
    // isAwaited() leaves the wait in place, because a query can bring several lists and ends with
    // SUB_GA_TABLE_LIST_FINISH.
    if (!isAwaited(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST)) {
        log::warn("club: a table list of club {} that was not asked for; ignored", reply.dwGroupID);
        return;
    }
    const bool asked = std::ranges::any_of(awaited_, [&](const Awaited& one) {
        return one.main == MDM_GA_BATTLE_SERVICE && one.sub == SUB_GA_TABLE_LIST && one.key == reply.dwGroupID;
    });
    if (!asked) {
        log::warn("club: a table list of club {}, whose tables were not asked for; ignored", reply.dwGroupID);
        // Remembered until the finish, which names no club, so that the player is told there of
        // the failure.
        tablesMismatched_ = true;
        return;
    }
    // The first list after a finished query drops the old tables; the lists that follow it add to
    // the new ones. Until then the old tables stay available.
    if (isRoomListSuccess) {
        m_tabRoomInfoList.clear();
        isRoomListSuccess = false;
    }
    for (auto& table : reply.TableInfo) {
        keepTable(std::move(table));
    }
}

void ClubFrame::onTableUsers(const CMD_GA_TableUserList& reply) {
    if (!answers(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST)) {
        return;
    }
    club::GetTableUserList seated;
    // Ids equal to INVALID_DWORD are left out, so a position in userIds is not a seat number.
    std::ranges::copy_if(reply.dwUserID, std::back_inserter(seated.userIds),
                         [](std::uint32_t id) { return id != yl::INVALID_DWORD; });
    report(seated);
}

void ClubFrame::onTableListFinish() {
    if (!answers(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST)) {
        return;
    }
    // Makes the next table list start afresh.
    isRoomListSuccess = true;
    // The flag is reset as it is read, so one mismatch is told once. The view is still told that
    // the query has ended.
    if (std::exchange(tablesMismatched_, false)) {
        showFailure(tr("club_tables_failed"));
    }
    report(club::GetTableListFinish{});
}

void ClubFrame::onTableStatus(const CMD_GA_UserTableStatus& reply) {
    // The status of a table that is not listed is ignored.
    const auto table = std::ranges::find_if(m_tabRoomInfoList, sameTable(reply.dwGroupID, reply.dwPersonalRoomID));
    if (table == m_tabRoomInfoList.end()) {
        return;
    }
    // Nobody stands up from an empty table, and a count at its top cannot take one more.
    if (reply.bSit ? table->wCurSitPlayer == UINT16_MAX : table->wCurSitPlayer == 0) {
        log::warn("club: table {} has {} seated, and cannot have one {}; ignored", reply.dwPersonalRoomID,
                  table->wCurSitPlayer, reply.bSit ? "more" : "fewer");
        return;
    }
    // The sum is an int and is cast back; the check above keeps it between 0 and 65535. Three
    // seated become four when bSit is set and two otherwise.
    table->wCurSitPlayer = static_cast<std::uint16_t>(table->wCurSitPlayer + (reply.bSit ? 1 : -1));
    report(club::GetTableListFinish{});
}

void ClubFrame::onTableDismissed(const CMD_CS_S_DismissClubTable& reply) {
    const auto table = std::ranges::find_if(m_tabRoomInfoList, sameTable(reply.dwGroupID, reply.dwPersonalRoomID));
    // A dismissal that finds no table, such as a repeated one, reports nothing.
    if (table != m_tabRoomInfoList.end()) {
        m_tabRoomInfoList.erase(table);
        report(club::GetTableListFinish{});
    }
}

} // namespace zandrel
