#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Singleton.h"
#include "engine/core/Subscription.h"
#include "net/SocketSlot.h"
#include "protocol/CMD_Club.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zandrel {

class InputStream;
class Node;
class OutPutStream;
class WaitOverlay;

/// What the club session tells the view bound to it. Each names the reply after whose state change it comes.
namespace club {
struct LoginGroupSuccess {};
struct GroupList {};
struct ApplyMessageList {};
struct SerchGroupResult {
    std::vector<tagIMGroupProperty> groups; ///< In reply order.
};
struct CreateGroupSuccess {};
/// Which club changed and which records came (`UPGROUP_KIND_` bits), so that a screen can tell whether it answers
/// its own request.
struct UpdateGroup {
    std::uint32_t groupId = 0;
    std::uint8_t kindBits = 0;
};
/// A club change came cut short and was dropped whole: the request that waited for it has no answer.
struct UpdateUnreadable {};
struct DeleteGroup {
    std::uint32_t groupId = 0;
};
struct EnterSuccess {};
struct GroupEnterSuccess {};
struct DeleteMember {};
struct InsertMember {};
struct DeleteMessage {};
struct OperateSuccess {};
struct GetBattleInfo {};
struct SetSettleInfo {};
struct GetTableListFinish {};
/// A play configuration was stored, changed or deleted.
struct ConfigSuccess {
    std::uint32_t configId = 0;
};
/// The server refused an operation; its text has been shown. A screen waiting for an answer stops waiting.
struct OperateFailure {
    std::string text;
};
struct GetTableUserList {
    std::vector<std::uint32_t> userIds; ///< Seated users in seat order.
};
/// `ClubFrame::linkState` changed.
struct LinkChanged {};
} // namespace club

using ClubOutcome = std::variant<club::LoginGroupSuccess, club::GroupList, club::ApplyMessageList,
                                 club::SerchGroupResult, club::CreateGroupSuccess, club::UpdateGroup,
                                 club::UpdateUnreadable, club::DeleteGroup, club::EnterSuccess, club::GroupEnterSuccess,
                                 club::DeleteMember, club::InsertMember, club::DeleteMessage, club::OperateSuccess,
                                 club::GetBattleInfo, club::SetSettleInfo, club::GetTableListFinish,
                                 club::GetTableUserList, club::OperateFailure, club::ConfigSuccess, club::LinkChanged>;

/// How the link to the club server stands, and so whether the client knows the player's clubs.
enum class ClubLink {
    Off,         ///< none is wanted
    Connecting,  ///< connecting, logging in, or waiting for the end of the list of clubs
    Listed,      ///< the whole list of the player's clubs has come
    TimedOut,    ///< given up, until the next login: the last attempt to connect timed out
    Unreachable, ///< given up, until the next login: the link could not be made, or broke
};

/// A club entered: its id and its whole record. A screen may keep the record while a reply replaces it: a club change
/// makes a new record and leaves the old one as it was.
struct ClubGroupEntry {
    std::uint32_t groupID = 0;
    std::shared_ptr<const tagIMGroupItem> groupItem;
};

struct ClubMemberEntry {
    std::uint32_t groupID = 0;
    std::vector<tagIMGroupMemberUser> memberInfo; ///< One per user id, in order of arrival.
};

/// What `sendCreateGroup` takes.
struct ClubCreateRequest {
    std::uint8_t cbPayType = GROUP_PAY_OWNER;
    std::uint8_t cbCurrencyKind = 0;
    std::uint8_t cbBattleMask = 0;
    std::uint32_t dwStationID = 0;
    std::string szGroupName;
    std::string szGroupIntroduce;
};

/// The one conversation with the club server, on a socket of its own to the club port of the login host in use. It
/// logs in on every connect, reconnects by itself a bounded number of times, keeps the club state that the screens
/// read, and tells each reply to the one view bound last. It takes no part in `SessionManager`'s machinery.
class ClubFrame : public Singleton<ClubFrame> {
public:
    using Callback = std::function<void(const ClubOutcome&)>;

    /// Automatic reconnections after `reSetAndLogin`.
    static constexpr int autoLoginBudget = 5;

    ClubFrame();
    ~ClubFrame();

    // Connection and view.
    void reSetAndLogin();
    void reSetAndDisconnect();
    void contentAndLogin();
    /// Also while the socket is still connecting.
    [[nodiscard]] bool isConnected() const;
    void setWaitTime(std::int64_t milliseconds);
    /// Binds the view that hears the replies until it goes or another is bound; a null view unbinds.
    void setViewFrame(const Node* view, Callback callback);
    /// Unbinds `view` if it is the view still; another view stays bound.
    void releaseView(const Node* view);
    /// One overlay at most, over the running scene; it goes by itself after a while.
    void showPopWait();
    void dismissPopWait();
    [[nodiscard]] bool isPopWaitShown() const;
    bool sendSocketData(const OutPutStream& packet);

    // Requests. Each is dropped with a log line when it cannot be sent, and tells whether it was sent.
    bool sendLoginServer();
    bool sendSearchGroup(std::uint32_t groupId);
    bool sendCreateGroup(const ClubCreateRequest& request);
    /// A whole `SUB_GA_UPDATE_GROUP` that the caller built; see `makeUpdateGroup`.
    bool sendUpdateGroup(const OutPutStream* packet);
    bool sendDeleteGroup(std::uint32_t groupId, std::uint32_t stationId);
    bool sendDeleteMember(std::uint32_t groupId, std::uint32_t memberId);
    bool sendApplyRequest(std::uint32_t groupId, std::uint32_t stationId);
    bool sendApplyRespond(std::uint32_t messageId, std::uint32_t groupId, std::uint32_t applicantId,
                          std::uint8_t status);
    bool sendApplyDelete(std::uint32_t messageId, std::uint8_t messageType);
    bool sendQueryBattleInfo(std::uint32_t groupId);
    bool sendSetSettleInfo(std::uint32_t groupId, std::uint32_t memberId, std::uint32_t settleCount);
    bool sendQueryBattleTotal(std::uint32_t groupId);
    /// Enters a club. `m_nCurrentClub` names it only once the server has let the player in, so that a refused switch
    /// leaves the club on show as the current one.
    bool sendEnterGroup(std::uint32_t groupId);
    bool sendExitGroup(std::uint32_t groupId);
    bool sendGetTableList(std::uint16_t kindId, std::uint32_t groupId);
    bool sendGetTableUserList(std::uint32_t groupId, std::uint32_t roomId);
    /// A finished play configuration (`SUB_GA_APPEND_CONFIG` or `SUB_GA_MODIFY_CONFIG`), sent as it stands.
    bool sendGroupConfigInfo(const OutPutStream* packet);
    bool sendDeleteGroupConfig(std::uint32_t groupId, std::uint32_t configId);

    /// The entered club of that id, if any.
    [[nodiscard]] const ClubGroupEntry* findGroupItem(std::uint32_t groupId) const;
    [[nodiscard]] const ClubMemberEntry* findGroupMember(std::uint32_t groupId) const;

    /// Routes one event of the socket: a state report or a reply.
    void onSocketEvent(InputStream& event);
    /// Appends a table, or replaces the one of the same club and room.
    void keepTable(tagPersonalTableInfo table);
    /// Hands one reply of the club server to its handler.
    void onReply(std::uint16_t main, std::uint16_t sub, InputStream& body);

    // The club state, read by the screens.
    std::vector<tagIMApplyMessage> m_tabApplyMsg;
    std::vector<tagIMApplyMessage> m_tabApplyRespondMsg;
    std::vector<tagIMGroupProperty> m_tabGroupList;
    std::vector<ClubGroupEntry> m_tabGroupItem;
    std::vector<ClubMemberEntry> m_tabGroupMember;
    std::vector<tagPersonalTableInfo> m_tabRoomInfoList;
    bool isRoomListSuccess = true;
    /// The club on show; 0 for none. The club room sets it to 0 when it closes.
    std::uint32_t m_nCurrentClub = 0;
    std::uint32_t m_nCreateRoomNum = 0;
    std::int64_t m_nConsumeIngot = 0;
    std::vector<tagClubSettleBattleInfo> m_tabBattleInfo;

    [[nodiscard]] int autoLoginCount() const { return m_nAutoLoginCount; }
    /// Only `ClubLink::Listed` lets an empty `m_tabGroupList` mean that the player has no clubs.
    [[nodiscard]] ClubLink linkState() const { return link_; }
    /// The socket's generation: one more for each socket released.
    [[nodiscard]] int workId() const { return m_Socket.generation(); }

private:
    /// Lets a test stand in for requests that went out on a link it does not have.
    friend struct ClubFrameTestAccess;

    void onConnected();
    /// Reconnects while the budget lasts, or else gives the link up for `why`.
    void onCloseSocket(ClubLink why = ClubLink::Unreachable);
    void setLink(ClubLink state);

    // The replies, one handler each, routed by command.
    void onLogicReply(std::uint16_t sub, InputStream& body);
    void onGroupReply(std::uint16_t sub, InputStream& body);
    void onBattleReply(std::uint16_t sub, InputStream& body);
    void onApplyMessages(InputStream& body);
    void onSearchResult(InputStream& body);
    void onApplyDeleted(const SUB_GA_ApplyDelResult& reply);
    void onOperateFailure(std::string text);
    void onConfigSuccess(std::uint32_t configId);
    void onBattleStatistics(InputStream& body);
    void onSettled(const tagClubSettleBattleInfo& settled);
    void onBattleTotals(const SUB_GA_BattleResult& totals);
    /// The entry under way ends even when the text cannot be read.
    void onEnterFailure(InputStream& body);
    void onGroupItem(tagIMGroupItem record);
    void onGroupMembers(InputStream& body);
    void onEnterSuccess();
    void onGroupProperties(InputStream& body);
    void onGroupCreated(const tagIMGroupProperty& group);
    void onGroupUpdate(InputStream& body);
    void onGroupDeleted(std::uint32_t groupId);
    void onMemberDeleted(const SUB_GA_MemberDelete& reply);
    void onMemberInserted(const SUB_GA_MemberInsert& reply);
    void onTableList(InputStream& body);
    void onTableUsers(const CMD_GA_TableUserList& reply);
    void onTableListFinish();
    void onTableStatus(const CMD_GA_UserTableStatus& reply);
    void onTableDismissed(const CMD_CS_S_DismissClubTable& reply);
    void onSocketError(std::optional<std::uint16_t> code);
    void report(const ClubOutcome& outcome);
    void showFailure(const std::string& text);
    void raiseDeleteNotice();
    template <typename Record>
    bool send(std::uint16_t main, std::uint16_t sub, const Record& record, std::string_view what);

    // The session's long-standing field names (`m_…`, `_…`) stay as they are; the fields of its own bookkeeping
    // end in `_`.

    /// The socket and its generation, the work id.
    SocketSlot m_Socket;
    int m_nAutoLoginCount = autoLoginBudget;
    ClubLink link_ = ClubLink::Off;
    Weak<WaitOverlay> _popWait;
    Subscription popWaitBound_;
    Lifetime::Watch viewWatch_;
    const Node* _viewFrame = nullptr; ///< Only compared, never followed.
    Callback viewCallback_;
    /// A reply that the session waits for: one answers each request sent on the link in use, and `key` names what
    /// it must be about when the reply says (a club, a member, a message).
    struct Awaited {
        std::uint16_t main = 0;
        std::uint16_t sub = 0;
        std::optional<std::uint32_t> key;
    };
    void await(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key = std::nullopt);
    /// True, once, for a reply that answers a request; else the reply is logged as one to be ignored.
    bool answers(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key = std::nullopt);
    [[nodiscard]] bool isAwaited(std::uint16_t main, std::uint16_t sub) const;
    [[nodiscard]] bool isEntering(std::uint32_t groupId) const;
    /// A reply that a request waited for could not be read: the player is told what failed, and stops waiting.
    void onUnreadableAnswer(std::uint16_t main, std::uint16_t sub);
    /// A reply whose lists must hold what they count and fill the body; else nothing, as an unreadable answer.
    template <typename Record>
    std::optional<Record> readWhole(InputStream& body, std::uint16_t main, std::uint16_t sub);

    /// The clubs asked to be entered, oldest first: the server answers them in turn, and an entry's end names no club.
    std::deque<std::uint32_t> enteringClubs_;
    std::vector<Awaited> awaited_;
    /// A table list of another club came while the tables were asked for; the list's end says so.
    bool tablesMismatched_ = false;
    Subscription logoutHook_;
};

/// The club session, made on first use.
ClubFrame& clubFrame();

} // namespace zandrel
