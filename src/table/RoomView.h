#pragma once

#include "protocol/CMD_GameServer.h"
#include "protocol/InputStream.h"
#include "protocol/OutPutStream.h"
#include "table/RoomUsers.h"

namespace zandrel {

/// A chat line or an expression of a player at the own table.
struct ChatRecord {
    std::uint32_t dwSendUserID = 0;
    std::string szNick;
    std::string szChatString;
    std::optional<std::uint16_t> wItemIndex; ///< Only an expression has one.
};

/// What the room session tells its view once that is a game's layer. Any of these may remove the view. A user is
/// only lent for the call.
class RoomView {
public:
    virtual ~RoomView() = default;

    /// The own user has been seated anew.
    virtual void onEnterTable() {}
    /// With `stayOnScreen` the caller sees to leaving the game's screen.
    virtual void onExitTable(bool stayOnScreen) = 0;
    virtual void onExitRoom() = 0;
    virtual void OnResetGameEngine() = 0;
    /// The link to the room has failed: nothing timed may go on.
    virtual void onLinkLost() = 0;
    virtual void onReQueryFailure(int code, const std::string& text) = 0;

    virtual void onEventUserEnter(std::uint16_t table, std::uint16_t chair, const UserItem& user) = 0;
    virtual void onEventUserStatus(const UserItem& user, const tagUserStatus& now, const tagUserStatus& before) = 0;
    virtual void onEventUserScore(const UserItem& user) = 0;
    virtual void onEventGetCoupon(const CMD_GR_GET_COUPON& coupon) = 0;
    virtual void onGetTableInfo() {}
    /// `index` is the table's id plus 1.
    virtual void upDataTableStatus(int /*index*/) {}

    virtual void onEventGameScene(std::uint16_t /*status*/, InputStream& /*body*/) {}
    virtual void onEventGameMessage(std::uint16_t /*sub*/, InputStream& /*body*/) {}
    virtual void onSocketInsureEvent(std::uint16_t /*sub*/, InputStream& /*body*/) {}
    virtual void onSystemMessage(std::uint16_t /*type*/, const std::string& /*text*/) {}
    virtual void onGetNoticeReady() {}

    virtual void addChatRecordWithGame(const ChatRecord& /*record*/) {}
    virtual void onUserChat(const ChatRecord& /*record*/, std::uint16_t /*chair*/) {}
    virtual void onUserExpression(const ChatRecord& /*record*/, std::uint16_t /*chair*/) {}
    virtual void onEventUserPropAction(std::uint32_t /*fromUserId*/, std::uint32_t /*toUserId*/, int /*propId*/) {}
};

/// The in-game chat panel, in a build that has one.
class ChatPanel {
public:
    virtual ~ChatPanel() = default;

    virtual void addChatRecordWith(const ChatRecord& record) = 0;
    /// The text's place among the quick phrases, from 0.
    [[nodiscard]] virtual std::optional<int> compareWithText(const std::string& text) const = 0;
};

} // namespace zandrel
