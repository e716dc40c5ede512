#pragma once

// Nothing in this build opens this table of rooms: the lobby lists a game's rooms in RoomLayer. What would is a
// game whose rooms are chosen from a plain table, opened over the lobby with the room list's parameter.

#include "account/LogonFrame.h"
#include "account/PriRoomParam.h"
#include "account/Rooms.h"
#include "account/UserParts.h"
#include "foundation/MoneyType.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class ListView;
class Widget;

/// The rooms of the current game that the table shows, in order: those that the balance fits first.
struct RoomSelection {
    std::vector<GameRoom> rooms;
    std::int64_t online = 0; ///< Players and robots over all of them.
};
RoomSelection selectRooms(std::span<const GameRoom> rooms, int serverType, Money balance);
/// Whether the balance lies within the room's range. This build's rooms name no greatest entry amount.
bool fitsRoom(const GameRoom& room, Money balance);

/// A plain table of the current game's rooms, one row each with an enter button and the players online above it.
/// An enter button is disabled while the balance lies outside its room's range; a tap logs on at once.
class RoomNewLayer final : public TransitionLayer {
public:
    enum Control { BT_EXIT = 100, BT_MARK, BT_REGULAR, BT_PRICITICE };

    /// Works on the login's part of the user record, which the lobby's list takes from the record.
    RoomNewLayer(Node* scene, PrivateRoomParam param, int level = SECOND_LEVEL)
        : RoomNewLayer(scene, param, level, loginState()) {}
    RoomNewLayer(Node* scene, PrivateRoomParam param, int level, LoginState& login);

    void onItemButtonClickedEvent(std::optional<int> level);
    void animationRemove() override { close(); }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }

    void updateListView();
    void fillRows();
    void createRoomCell(const GameRoom& room, std::size_t index);
    void onLogonCallBack(const LogonOutcome& outcome);
    void onOnlineCounts();
    void exit();
    void close();

    PrivateRoomParam m_param;
    /// The current game and server type, and the balance.
    LoginState& login_;
    std::shared_ptr<LogonFrame> _logonFrame;
    std::vector<GameRoom> m_tabList;
    std::size_t m_nListCount = 0;
    Money lGetUserScore = 0;
    std::int64_t m_refreshTime = 0;
    Node* panel_ = nullptr;
    ListView* list_ = nullptr;
    Node* textOnline = nullptr;
};

} // namespace zandrel
