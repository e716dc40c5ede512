#pragma once

#include "account/LogonFrame.h"
#include "account/PriRoomParam.h"
#include "account/Rooms.h"
#include "account/UserParts.h"
#include "foundation/GameEntry.h"
#include "foundation/MoneyType.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class ListView;
class PlazaHost;
class RoomDownloads;

/// Where the player picks a stake of the current game, beside a tab for each game.
class RoomLayer final : public TransitionLayer {
public:
    /// Only the exit has a control unless the friend features are open.
    enum Control { BT_EXIT = 100, BT_MARK, BT_REGULAR, BT_PRICITICE, BT_INVITE, BT_ENTER, BT_CREATR };

    /// With a `clubID` the list belongs to that club's screen.
    /// Works on the login's part of the user record, which the lobby's list takes from the record.
    explicit RoomLayer(PlazaHost& host, PrivateRoomParam param = {}) : RoomLayer(host, param, loginState()) {}
    RoomLayer(PlazaHost& host, PrivateRoomParam param, LoginState& login);

    void onButtonClickedEvent(Control control);
    void showPriCreateLayer(bool forScore);
    /// Closes, and has the lobby or the club catch up.
    void exit();
    void animationRemove() override { scaleTransitionOut(panel_); }

    [[nodiscard]] RoomDownloads& downloads() const { return *downloads_; }

private:
    void ctor() override;
    void onTransitionInBegin() override;
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override;
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }

    void addTab(const GameEntry& game);
    void onTabClicked(Node& tab, const GameEntry& game);
    void markCurrentTab();

    void updateListView();
    void buildRows();
    void onLogonCallBack(const LogonOutcome& outcome);
    void showOnlineCounts();
    void chooseRoom(const GameRoom& room);

    void showFriendControls(Node& root);
    void markServerType();
    void listServerType(int serverType);
    void showInvitePanel(bool shown);
    [[nodiscard]] bool isPrivateTabShown() const;
    void listPrivateRooms();

    PlazaHost& host_;
    PrivateRoomParam param_;
    /// The current game, server type and room level, the rooms, the balance.
    LoginState& login_;
    /// The game whose rooms are listed. Pop-ups opened over the list change the user record's current kind.
    int kind_ = 0;
    std::vector<GameEntry> games_;
    std::vector<GameRoom> rooms_;
    Money listedForBalance_ = 0;
    std::shared_ptr<LogonFrame> session_;
    std::shared_ptr<RoomDownloads> downloads_;
    Node* panel_ = nullptr;
    ListView* tabs_ = nullptr;
    ListView* rows_ = nullptr;
    Node* friendBar_ = nullptr;
    Node* invitePanel_ = nullptr;
    Node* roomHeader_ = nullptr;
};

} // namespace zandrel
