#pragma once

#include "protocol/CMD_Private.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace zandrel {

class Node;
class OutPutStream;

// What the private rooms ask of the pieces above them. Each is implemented by its owner: the game session, the lobby
// scene, the game layer and the game package's overlay.

/// The game session as a private room uses it: its connection, its table and its users.
class PriGameTable {
public:
    virtual ~PriGameTable() = default;

    [[nodiscard]] virtual bool tableLinkUp() const = 0;
    virtual bool sendTablePacket(const OutPutStream& packet) = 0;
    virtual void closeTableLink() = 0;

    [[nodiscard]] virtual std::uint16_t tableChairCount() const = 0;
    virtual void setTableChairCount(std::uint16_t count) = 0;
    [[nodiscard]] virtual std::uint16_t ownTableId() const = 0;
    [[nodiscard]] virtual std::uint16_t ownChairId() const = 0;
    /// Null until the room has sent the player's own record.
    [[nodiscard]] virtual const tagMobileUserInfoHead* ownUser() const = 0;
    [[nodiscard]] virtual std::optional<tagMobileUserInfoHead> tableUser(std::uint16_t table,
                                                                         std::uint16_t chair) const = 0;
    [[nodiscard]] virtual const tagMobileUserInfoHead* roomUser(std::uint32_t userId) const = 0;

    virtual bool sitDownAt(std::uint16_t table, std::uint16_t chair, std::uint32_t roomPassword) = 0;
    virtual bool standUpFrom(bool force) = 0;
    virtual bool sendOption() = 0;
    virtual void setAntiCheatEntry(bool antiCheat) = 0;
};

/// The lobby scene as the private-room manager uses it.
class PriRoomScene {
public:
    /// What became of a game's files before a room is entered.
    enum class GameFiles { Current, Updating, Refused };

    virtual ~PriRoomScene() = default;

    virtual Node& priSceneNode() = 0;
    virtual void showPopWait() = 0;
    virtual void dismissPopWait() = 0;
    /// The game's screen is the one shown.
    [[nodiscard]] virtual bool showsGame() const = 0;
    virtual void leaveByBackKey() = 0;
    /// Logs on to the room server named by `dwLockServerID`, as a private room.
    virtual void startPrivateGame() = 0;
    /// Shows the table of the game being entered.
    virtual void enterPrivateTable() = 0;
    virtual void addPriPopLayer(std::shared_ptr<Node> layer) = 0;
    [[nodiscard]] virtual int nextPopLevel() const = 0;
    /// Runs `enter` at once when the kind's files are current, after an update when they are not.
    virtual GameFiles whenGameCurrent(int kindId, std::function<void()> enter) = 0;
};

/// A view that the manager reports to. Each operation is one that a view may lack: the defaults do nothing.
class PriRoomView {
public:
    virtual ~PriRoomView() = default;

    /// `afterList` is false when a room of the list was dismissed.
    virtual void onReloadRecordList(bool /*afterList*/) {}
    virtual void onRefreshFeeList() {}
    virtual void onRefreshRule() {}
    virtual void onReloadGoldRoomList() {}
    /// True when the view took over the finished logon.
    virtual bool onLoginPriRoomFinish() { return false; }
    virtual void onRoomCreateSuccess() {}
    virtual bool onCancellApply(const tagMobileUserInfoHead& /*user*/, const CMD_GR_RequestReply& /*reply*/) {
        return false;
    }
    virtual void dismissResult() {}
    virtual bool onCancelResult(const CMD_GR_RequestResult& /*result*/) { return false; }
    virtual void onExitRoom() {}
    virtual void onRefreshInfo() {}
    [[nodiscard]] virtual std::optional<int> priLayerZorder() const { return std::nullopt; }
};

/// The game layer of a private table.
class PriGameLayerHost {
public:
    virtual ~PriGameLayerHost() = default;

    virtual void addPrivateGameLayer(std::shared_ptr<Node> layer) = 0;
};

/// The dismissal vote of the overlay.
class PriDismissPanel {
public:
    virtual ~PriDismissPanel() = default;

    /// Without a time the vote counts down from two minutes.
    virtual void requestDismissRoom(const tagMobileUserInfoHead& requester, std::optional<int> seconds) = 0;
    virtual void requestReply(const tagMobileUserInfoHead& user, bool agreed) = 0;
    virtual void hideLayer() = 0;
    /// `states` holds a `tabDismissDeal` a chair.
    virtual void reStartDismissRoom(std::uint8_t requestChair, std::span<const std::uint8_t> states, int seconds) = 0;
    virtual void setPanelVisible(bool visible) = 0;
    [[nodiscard]] virtual bool panelVisible() const = 0;
};

/// The game package's overlay on a private table.
class PriOverlay {
public:
    virtual ~PriOverlay() = default;

    virtual void onRefreshInfo() = 0;
    virtual void onRefreshInviteBtn(int viewChair, const tagMobileUserInfoHead* user, bool leaving) = 0;
    /// `special` is the game's own part of the final result.
    virtual void onPriGameEnd(const CMD_GR_PersonalTableEnd& end, std::span<const std::uint8_t> special) = 0;
    /// Null when the overlay has none.
    [[nodiscard]] virtual PriDismissPanel* dismissLayer() = 0;
};

/// Makes the confirm dialogs of a private table, which the manager adds where it needs them.
class PriDialogs {
public:
    virtual ~PriDialogs() = default;

    /// A dialog that a touch beside it does not close. `confirmOnly` offers one button.
    virtual std::shared_ptr<Node> makeQuery(const std::string& text, bool confirmOnly,
                                            std::function<void(bool confirmed)> answer) = 0;
};

} // namespace zandrel
