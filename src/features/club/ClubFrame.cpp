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
    std::erase_if(list, [&](const Item& old) { return old.*member == item.*member; });
    list.push_back(item);
}

void replaceMember(std::vector<tagIMGroupMemberUser>& list, const tagIMGroupMemberUser& member) {
    std::erase_if(list, [&](const auto& old) { return old.UserInfo.dwUserID == member.UserInfo.dwUserID; });
    list.push_back(member);
}

tagIMGroupProperty* findGroup(std::vector<tagIMGroupProperty>& list, std::uint32_t groupId) {
    const auto found = std::ranges::find(list, groupId, &tagIMGroupProperty::dwGroupID);
    return found == list.end() ? nullptr : &*found;
}

} // namespace

ClubFrame& clubFrame() {
    return ClubFrame::getInstance();
}

ClubFrame::ClubFrame() {
    logoutHook_ = user().onLogout.connect([this] { reSetAndDisconnect(); });
}

ClubFrame::~ClubFrame() {
    if (m_Socket) {
        m_Socket->relaseSocket();
    }
}

void ClubFrame::reSetAndLogin() {
    m_tabApplyMsg.clear();
    m_tabApplyRespondMsg.clear();
    m_tabGroupList.clear();
    m_nAutoLoginCount = autoLoginBudget;
    contentAndLogin();
}

void ClubFrame::reSetAndDisconnect() {
    m_nAutoLoginCount = 0;
    onCloseSocket();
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
    setViewFrame(nullptr, nullptr);
}

void ClubFrame::contentAndLogin() {
    if (m_Socket) {
        ++_workID;
        std::exchange(m_Socket, nullptr)->relaseSocket();
    }
    // A new link answers nothing that was asked on the old one.
    awaited_.clear();
    enteringClubs_.clear();
    tablesMismatched_ = false;
    const int generation = _workID;
    m_Socket = ClientSocket::createSocket([this, generation](InputStream& event) {
        if (generation == _workID) {
            onSocketEvent(event);
        }
    });
    const auto& servers = yl::servers();
    m_Socket->connectSocket(servers.LOGONSERVER, servers.CLUBPORT);
}

bool ClubFrame::isConnected() const {
    return m_Socket != nullptr;
}

void ClubFrame::setWaitTime(std::int64_t milliseconds) {
    if (m_Socket) {
        m_Socket->setwaittime(milliseconds);
    }
}

void ClubFrame::setViewFrame(const Node* view, Callback callback) {
    viewWatch_ = watchOf(view);
    view_ = view;
    viewCallback_ = view ? std::move(callback) : nullptr;
}

void ClubFrame::releaseView(const Node* view) {
    if (view && view == view_) {
        setViewFrame(nullptr, nullptr);
    }
}

void ClubFrame::showPopWait() {
    if (isPopWaitShown()) {
        return;
    }
    if (Node* scene = stage().runningScene()) {
        _popWait = Weak<WaitOverlay>(create<PopWait>()->showWithNoTimeout(*scene));
        popWaitBound_ = scheduler().after(popWaitSeconds, [this] { dismissPopWait(); });
    }
}

void ClubFrame::dismissPopWait() {
    popWaitBound_.cancel();
    if (WaitOverlay* overlay = _popWait.get()) {
        overlay->dismiss();
    }
    _popWait.reset();
}

bool ClubFrame::isPopWaitShown() const {
    const WaitOverlay* overlay = _popWait.get();
    return overlay && overlay->isShow();
}

bool ClubFrame::sendSocketData(const OutPutStream& packet) {
    if (!m_Socket) {
        return false;
    }
    if (!m_Socket->sendData(packet)) {
        onCloseSocket();
        return false;
    }
    return true;
}

template <typename Record>
bool ClubFrame::send(std::uint16_t main, std::uint16_t sub, const Record& record, std::string_view what) {
    if (sendSocketData(makePacket(main, sub, record))) {
        return true;
    }
    log::info("club: {} could not be sent", what);
    return false;
}

bool ClubFrame::sendLoginServer() {
    if (send(MDM_GA_LOGIC_SERVICE, SUB_GA_LOGON_SERVER, SUB_GA_LogonServer{playerId(), password()}, "the login")) {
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
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_RESULT);
    return true;
}

bool ClubFrame::sendCreateGroup(const ClubCreateRequest& request) {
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
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS);
    return true;
}

bool ClubFrame::sendDeleteGroup(std::uint32_t groupId, std::uint32_t stationId) {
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
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT, memberId);
    return true;
}

bool ClubFrame::sendQueryBattleTotal(std::uint32_t groupId) {
    if (!send(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_TOTAL_BATTLE, SUB_GA_QueryBattle{groupId, playerId(), password()},
              "a totals query")) {
        return false;
    }
    await(MDM_GA_LOGIC_SERVICE, SUB_GA_TOTAL_RESULT);
    return true;
}

bool ClubFrame::sendEnterGroup(std::uint32_t groupId) {
    if (!send(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_GROUP, SUB_GA_EnterGroup{playerId(), groupId}, "an entry")) {
        return false;
    }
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
    await(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST);
    return true;
}

void ClubFrame::await(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key) {
    if (awaited_.size() >= awaitedLimit) {
        awaited_.erase(awaited_.begin());
    }
    awaited_.push_back({main, sub, key});
}

bool ClubFrame::isEntering(std::uint32_t groupId) const {
    return std::ranges::find(enteringClubs_, groupId) != enteringClubs_.end();
}

bool ClubFrame::isAwaited(std::uint16_t main, std::uint16_t sub) const {
    return std::ranges::any_of(awaited_, [&](const Awaited& one) { return one.main == main && one.sub == sub; });
}

bool ClubFrame::answers(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key) {
    const auto found = std::ranges::find_if(awaited_, [&](const Awaited& one) {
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

void ClubFrame::onUnreadableAnswer(std::uint16_t main, std::uint16_t sub) {
    const char* failed = nullptr;
    if (main == MDM_GA_GROUP_SERVICE &&
        (sub == SUB_GA_GROUP_ITEM || sub == SUB_GA_GROUP_MEMBER || sub == SUB_GA_ENTER_SUCCESS)) {
        if (enteringClubs_.empty()) {
            return;
        }
        enteringClubs_.pop_front();
        failed = "club_enter_failed";
    } else if (isAwaited(main, sub)) {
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
        return;
    }
    dismissPopWait();
    showToast(tr(failed), toastSeconds);
}

const ClubGroupEntry* ClubFrame::findGroupItem(std::uint32_t groupId) const {
    const auto found = std::ranges::find(m_tabGroupItem, groupId, &ClubGroupEntry::groupID);
    return found == m_tabGroupItem.end() ? nullptr : &*found;
}

const ClubMemberEntry* ClubFrame::findGroupMember(std::uint32_t groupId) const {
    const auto found = std::ranges::find(m_tabGroupMember, groupId, &ClubMemberEntry::groupID);
    return found == m_tabGroupMember.end() ? nullptr : &*found;
}

void ClubFrame::onSocketEvent(InputStream& event) {
    if (!m_Socket) {
        return;
    }
    if (event.getmain() != yl::MAIN_SOCKET_INFO) {
        const auto main = event.getmain();
        const auto sub = event.getsub();
        try {
            onReply(main, sub, event);
        } catch (const TruncatedPacket& error) {
            log::warn("club: reply {}/{} cut short: {}", main, sub, error.what());
            if (main == MDM_GA_GROUP_SERVICE && sub == SUB_GA_GROUP_UPDATE) {
                dismissPopWait();
                report(club::UpdateUnreadable{});
            }
            onUnreadableAnswer(main, sub);
        }
        dismissPopWait();
        return;
    }
    switch (event.getsub()) {
    case yl::SUB_SOCKET_CONNECT: onConnected(); break;
    case yl::SUB_SOCKET_ERROR: onSocketError(event.readword()); break;
    default: onCloseSocket(); break;
    }
}

void ClubFrame::onConnected() {
    m_Socket->setovertime(socketOverTime);
    m_Socket->setwaittime(socketWaitTime);
    sendLoginServer();
}

void ClubFrame::onCloseSocket() {
    if (m_Socket) {
        ++_workID;
        std::exchange(m_Socket, nullptr)->relaseSocket();
    }
    if (m_nAutoLoginCount > 0) {
        --m_nAutoLoginCount;
        contentAndLogin();
    }
}

void ClubFrame::onSocketError(std::optional<std::uint16_t> code) {
    if (code == ClientSocket::ERROR_BROKEN) {
        log::warn("club: the server sent a frame of impossible size; the link is closed and made again");
    }
    onCloseSocket();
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
    if (viewWatch_ && viewCallback_) {
        const Callback callback = viewCallback_;
        callback(outcome);
    }
}

void ClubFrame::showFailure(const std::string& text) {
    showToast(text, toastSeconds);
}

void ClubFrame::raiseDeleteNotice() {
    sendUserInfo(yl::VT_CULB_DELETE_NOTIFY);
}

template <typename Record>
std::optional<Record> ClubFrame::readWhole(InputStream& body, std::uint16_t main, std::uint16_t sub) {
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
    if (main == MDM_GA_LOGIC_SERVICE) {
        switch (sub) {
        case SUB_GA_APPLY_MESSAGE: {
            const auto whole = readWhole<CMD_GA_ApplyMessage>(body, main, sub);
            if (!whole) {
                break;
            }
            const auto& reply = *whole;
            for (const auto& message : reply.ApplyMessage) {
                if (reply.cbMessageType == APPLY_MSG_TYPE_REQUEST) {
                    replaceById(m_tabApplyMsg, message, &tagIMApplyMessage::dwMessageID);
                } else if (reply.cbMessageType == APPLY_MSG_TYPE_RESPOND) {
                    std::erase_if(m_tabApplyRespondMsg,
                                  [&](const auto& old) { return old.dwMessageID == message.dwMessageID; });
                    if (message.cbMessageStatus != APPLY_STATUS_AGREE &&
                        message.cbMessageStatus != APPLY_STATUS_REFUSE) {
                        m_tabApplyRespondMsg.push_back(message);
                    }
                }
            }
            report(club::ApplyMessageList{});
            break;
        }
        case SUB_GA_SEARCH_RESULT: {
            auto found = readWhole<CMD_GA_SearchResult>(body, main, sub);
            if (found && answers(main, sub)) {
                report(club::SerchGroupResult{std::move(found->GroupProperty)});
            }
            break;
        }
        case SUB_GA_WEALTH_UPDATE: read_netdata<SUB_GA_WealthUpdate>(body); break;
        case SUB_GA_APPLY_DEL_RESULT: {
            const auto reply = read_netdata<SUB_GA_ApplyDelResult>(body);
            if (!answers(main, sub, reply.dwMessageID)) {
                break;
            }
            if (!reply.bDelResult) {
                showFailure(reply.szErrorDescribe);
                break;
            }
            const auto matches = [&](const auto& message) { return message.dwMessageID == reply.dwMessageID; };
            if (reply.cbMessageType == APPLY_MSG_TYPE_REQUEST) {
                std::erase_if(m_tabApplyMsg, matches);
            } else if (reply.cbMessageType == APPLY_MSG_TYPE_RESPOND || reply.cbMessageType == APPLY_MSG_TYPE_DELETE) {
                std::erase_if(m_tabApplyRespondMsg, matches);
            }
            report(club::DeleteMessage{});
            break;
        }
        case SUB_GA_OPERATE_FAILURE: {
            auto text = read_netdata<SUB_GA_OperateFailure>(body).szErrorDescribe;
            showFailure(text);
            report(club::OperateFailure{std::move(text)});
            break;
        }
        case SUB_GA_OPERATE_SUCCESS:
            read_netdata<SUB_GA_OperateSuccess>(body);
            report(club::OperateSuccess{});
            break;
        case SUB_GA_SYSTEM_MESSAGE: log::info("club: a system message"); break;
        case SUB_GA_CONFIG_SUCCESS: {
            const auto configId = read_netdata<CMD_GA_ConfigSuccess>(body).dwConfigID;
            if (answers(main, sub)) {
                report(club::ConfigSuccess{configId});
            }
            break;
        }
        case SUB_GA_QUERY_BATTLE_RESULT: {
            auto whole = readWhole<SUB_GA_BattleResult>(body, main, sub);
            // No club spends fewer than no diamonds: such statistics are told as unreadable.
            if (whole && whole->lConsumeIngot < 0) {
                log::warn("club: statistics of {} diamonds spent; refused", whole->lConsumeIngot);
                onUnreadableAnswer(main, sub);
                break;
            }
            if (!whole || !answers(main, sub)) {
                break;
            }
            auto& reply = *whole;
            m_nCreateRoomNum = reply.dwCreateCount;
            m_nConsumeIngot = reply.lConsumeIngot;
            m_tabBattleInfo = std::move(reply.BattleInfo);
            report(club::GetBattleInfo{});
            break;
        }
        case SUB_GA_SETTLE_BATTLE_RESULT: {
            const auto settled = read_netdata<tagClubSettleBattleInfo>(body);
            if (answers(main, sub, settled.dwUserID)) {
                replaceById(m_tabBattleInfo, settled, &tagClubSettleBattleInfo::dwUserID);
                report(club::SetSettleInfo{});
            }
            break;
        }
        case SUB_GA_TOTAL_RESULT: {
            const auto totals = read_netdata<SUB_GA_BattleResult>(body);
            if (!answers(main, sub)) {
                break;
            }
            if (totals.lConsumeIngot < 0) {
                log::warn("club: totals of {} diamonds spent; refused", totals.lConsumeIngot);
                break;
            }
            m_nCreateRoomNum = totals.dwCreateCount;
            m_nConsumeIngot = totals.lConsumeIngot;
            break;
        }
        default: break;
        }
        return;
    }
    if (main == MDM_GA_GROUP_SERVICE) {
        switch (sub) {
        case SUB_GA_ENTER_FAILURE:
            if (!enteringClubs_.empty()) {
                enteringClubs_.pop_front();
            }
            showFailure(read_netdata<SUB_GA_EnterFailure>(body).szErrorDescribe);
            dismissPopWait();
            break;
        case SUB_GA_GROUP_ITEM: {
            auto item = std::make_shared<const tagIMGroupItem>(read_netdata<SUB_GA_GroupItem>(body).GroupItem);
            const auto groupId = item->GroupProperty.dwGroupID;
            if (!isEntering(groupId)) {
                log::warn("club: the record of club {}, which is not being entered; ignored", groupId);
                break;
            }
            std::erase_if(m_tabGroupItem, [&](const auto& entry) { return entry.groupID == groupId; });
            m_tabGroupItem.push_back({groupId, std::move(item)});
            report(club::EnterSuccess{});
            break;
        }
        case SUB_GA_GROUP_MEMBER: {
            const auto groupId = body.readdword();
            if (!groupId || body.remaining() % wireSize<tagIMGroupMemberUser> != 0) {
                log::warn("club: a member list of {} bytes does not fit whole members", body.remaining());
                break;
            }
            if (!isEntering(*groupId)) {
                log::warn("club: the members of club {}, which is not being entered; ignored", *groupId);
                break;
            }
            ClubMemberEntry entry{*groupId, {}};
            if (const auto* old = findGroupMember(*groupId)) {
                entry = *old;
            }
            while (body.remaining() > 0) {
                replaceMember(entry.memberInfo, read_netdata<tagIMGroupMemberUser>(body));
            }
            std::erase_if(m_tabGroupMember, [&](const auto& old) { return old.groupID == *groupId; });
            m_tabGroupMember.push_back(std::move(entry));
            break;
        }
        case SUB_GA_ENTER_SUCCESS:
            // It does not name the club: it completes the entry under way, and nothing else.
            if (enteringClubs_.empty()) {
                log::warn("club: an entry completed that was never asked for; ignored");
                break;
            }
            m_nCurrentClub = enteringClubs_.front();
            enteringClubs_.pop_front();
            report(club::GroupEnterSuccess{});
            break;
        case SUB_GA_QUERY_PROPERTY: {
            const auto groups = readWhole<CMD_GA_QueryProperty>(body, main, sub);
            for (const auto& group : groups ? groups->GroupProperty : std::vector<tagIMGroupProperty>{}) {
                replaceById(m_tabGroupList, group, &tagIMGroupProperty::dwGroupID);
            }
            break;
        }
        case SUB_GA_QUERY_PROPERTY_END: report(club::GroupList{}); break;
        case SUB_GA_GROUP_PROPERTY:
            replaceById(m_tabGroupList, read_netdata<tagIMGroupProperty>(body), &tagIMGroupProperty::dwGroupID);
            report(club::CreateGroupSuccess{});
            break;
        case SUB_GA_GROUP_UPDATE: {
            const auto head = read_netdata<CMD_GA_GroupUpdate>(body);
            const auto change = readGroupChange(body, head.cbUpdateKind);
            // No club holds fewer than no diamonds: such a change is refused whole, as one cut short is.
            if (change.wealth && (change.wealth->lIngot < 0 || change.wealth->lRoomCard < 0)) {
                log::warn("club: a change of club {} to {} diamonds and {} room cards; refused", head.dwGroupID,
                          change.wealth->lIngot, change.wealth->lRoomCard);
                dismissPopWait();
                report(club::UpdateUnreadable{});
                break;
            }
            const auto entry = std::ranges::find(m_tabGroupItem, head.dwGroupID, &ClubGroupEntry::groupID);
            if (entry != m_tabGroupItem.end()) {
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
            report(club::UpdateGroup{head.dwGroupID, change.kindBits()});
            break;
        }
        case SUB_GA_GROUP_DELETE: {
            const auto groupId = read_netdata<CMD_GA_GroupDelete>(body).dwGroupID;
            std::erase_if(m_tabGroupList, [&](const auto& group) { return group.dwGroupID == groupId; });
            raiseDeleteNotice();
            report(club::DeleteGroup{groupId});
            break;
        }
        case SUB_GA_MEMBER_DELETE: {
            const auto reply = read_netdata<SUB_GA_MemberDelete>(body);
            const auto members = std::ranges::find(m_tabGroupMember, reply.dwGroupID, &ClubMemberEntry::groupID);
            auto* group = findGroup(m_tabGroupList, reply.dwGroupID);
            // Where the club's members are known, only one of them can go; a count cannot go below none.
            auto member = members == m_tabGroupMember.end()
                              ? std::vector<tagIMGroupMemberUser>::iterator()
                              : std::ranges::find_if(members->memberInfo, [&](const auto& one) {
                                    return one.UserInfo.dwUserID == reply.dwMemberID;
                                });
            if (members != m_tabGroupMember.end() && member == members->memberInfo.end()) {
                log::warn("club: removal of {}, who is no member of club {}; ignored", reply.dwMemberID,
                          reply.dwGroupID);
                break;
            }
            if (group && group->wMemberCount == 0) {
                log::warn("club: removal of {} from club {}, which has no members; ignored", reply.dwMemberID,
                          reply.dwGroupID);
                break;
            }
            if (members != m_tabGroupMember.end()) {
                members->memberInfo.erase(member);
            }
            if (group) {
                --group->wMemberCount;
                if (reply.dwMemberID == playerId()) {
                    std::erase_if(m_tabGroupList, [&](const auto& one) { return one.dwGroupID == reply.dwGroupID; });
                    raiseDeleteNotice();
                }
            }
            report(club::DeleteMember{});
            break;
        }
        case SUB_GA_MEMBER_INSERT: {
            const auto reply = read_netdata<SUB_GA_MemberInsert>(body);
            const auto members = std::ranges::find(m_tabGroupMember, reply.dwGroupID, &ClubMemberEntry::groupID);
            bool known = false;
            if (members != m_tabGroupMember.end()) {
                known = std::ranges::any_of(members->memberInfo, [&](const auto& one) {
                    return one.UserInfo.dwUserID == reply.MemberUser.UserInfo.dwUserID;
                });
                replaceMember(members->memberInfo, reply.MemberUser);
            }
            // A member listed already is only described again.
            auto* group = findGroup(m_tabGroupList, reply.dwGroupID);
            if (group && !known && group->wMemberCount == UINT16_MAX) {
                log::warn("club: club {} cannot count one more member; the count stays", reply.dwGroupID);
            } else if (group && !known) {
                ++group->wMemberCount;
            }
            report(club::InsertMember{});
            break;
        }
        case SUB_GA_GETREPOND: log::debug("club: acknowledged"); break;
        case SUB_GA_LOGON_SUCCESS:
            if (answers(main, sub)) {
                report(club::LoginGroupSuccess{});
            }
            break;
        default: break;
        }
        return;
    }
    if (main == MDM_GA_BATTLE_SERVICE) {
        const auto sameTable = [](std::uint32_t groupId, std::uint32_t roomId) {
            return [=](const tagPersonalTableInfo& table) {
                return table.dwGroupID == groupId && table.dwPersonalRoomID == roomId;
            };
        };
        switch (sub) {
        case SUB_GA_TABLE_LIST: {
            auto whole = readWhole<CMD_GA_TableList>(body, main, sub);
            if (!whole) {
                break;
            }
            auto& reply = *whole;
            if (!isAwaited(main, sub)) {
                log::warn("club: a table list of club {} that was not asked for; ignored", reply.dwGroupID);
                break;
            }
            const bool asked = std::ranges::any_of(awaited_, [&](const Awaited& one) {
                return one.main == main && one.sub == sub && one.key == reply.dwGroupID;
            });
            if (!asked) {
                log::warn("club: a table list of club {}, whose tables were not asked for; ignored", reply.dwGroupID);
                tablesMismatched_ = true;
                break;
            }
            if (isRoomListSuccess) {
                m_tabRoomInfoList.clear();
                isRoomListSuccess = false;
            }
            for (auto& table : reply.TableInfo) {
                keepTable(std::move(table));
            }
            break;
        }
        case SUB_GA_TABLE_USERLIST: {
            const auto reply = read_netdata<CMD_GA_TableUserList>(body);
            if (!answers(main, sub)) {
                break;
            }
            club::GetTableUserList seated;
            std::ranges::copy_if(reply.dwUserID, std::back_inserter(seated.userIds),
                                 [](std::uint32_t id) { return id != yl::INVALID_DWORD; });
            report(seated);
            break;
        }
        case SUB_GA_OPERATE_FAILED: showFailure(read_netdata<CMD_GA_OperateFailed>(body).szErrorDescribe); break;
        case SUB_GA_TABLE_LIST_FINISH:
            if (!answers(main, SUB_GA_TABLE_LIST)) {
                break;
            }
            isRoomListSuccess = true;
            if (std::exchange(tablesMismatched_, false)) {
                showFailure(tr("club_tables_failed"));
            }
            report(club::GetTableListFinish{});
            break;
        case SUB_GA_USER_TABLE_STATUS: {
            const auto reply = read_netdata<CMD_GA_UserTableStatus>(body);
            const auto table =
                std::ranges::find_if(m_tabRoomInfoList, sameTable(reply.dwGroupID, reply.dwPersonalRoomID));
            if (table == m_tabRoomInfoList.end()) {
                break;
            }
            // Nobody stands up from an empty table, and a count at its top cannot take one more.
            if (reply.bSit ? table->wCurSitPlayer == UINT16_MAX : table->wCurSitPlayer == 0) {
                log::warn("club: table {} has {} seated, and cannot have one {}; ignored", reply.dwPersonalRoomID,
                          table->wCurSitPlayer, reply.bSit ? "more" : "fewer");
                break;
            }
            table->wCurSitPlayer = static_cast<std::uint16_t>(table->wCurSitPlayer + (reply.bSit ? 1 : -1));
            report(club::GetTableListFinish{});
            break;
        }
        case SUB_GA_TABLE_START: log::debug("club: a table started"); break;
        case SUB_GA_TABLE_CREATE:
            keepTable(read_netdata<tagPersonalTableInfo>(body));
            report(club::GetTableListFinish{});
            break;
        case SUB_GA_TABLE_DISMISS: {
            const auto reply = read_netdata<CMD_CS_S_DismissClubTable>(body);
            const auto table =
                std::ranges::find_if(m_tabRoomInfoList, sameTable(reply.dwGroupID, reply.dwPersonalRoomID));
            if (table != m_tabRoomInfoList.end()) {
                m_tabRoomInfoList.erase(table);
                report(club::GetTableListFinish{});
            }
            break;
        }
        default: break;
        }
    }
}

} // namespace zandrel
