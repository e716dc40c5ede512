#pragma once

#include "foundation/ConstantTypes.h"
#include "foundation/GameEntry.h"
#include "foundation/MoneyType.h"
#include "ui/WaitHost.h"

#include <functional>

namespace zandrel {

class Node;

/// The share of the lobby scene that the room session and the base of the table controllers need.
class RoomHost : public WaitHost {
public:
    /// Logs out and goes to the login scene.
    virtual void exitPlaza(bool keepData = true, bool loggedInElsewhere = false) = 0;
    virtual void TakeBaseEnsure() = 0;

    // Rooms and tables

    /// Null while no game is being entered.
    [[nodiscard]] virtual const GameEntry* getEnterGameInfo() const = 0;
    /// Enters a room of the current game. Without a level, the best one for the balance.
    virtual void logonRoomByServerLevel(std::optional<int> level = {}) = 0;
    /// Enters the room in which the player still has a seat.
    virtual void logonRoomByLockServerID() = 0;
    /// Logs on to the room of `m_enterServerInfo`.
    virtual void onStartGame() = 0;
    /// The entry score of the next higher room, if there is one.
    [[nodiscard]] virtual std::optional<Money> getCurKindNextEntry() const = 0;
    /// Logs on again: with `moveUp` one level higher, if there is one.
    virtual void SwitchNext(bool moveUp) = 0;
    /// Covers the table and retries the room logon for eleven seconds.
    virtual void showReConnect() = 0;
    /// From showReConnect() until the wait overlay is dismissed or the player has answered the time-out.
    [[nodiscard]] virtual bool isReconnecting() const = 0;
    /// The step runs at every return to the lobby's main layer, once the user type has arrived, until it is replaced.
    virtual void setBackToLobbyGetUserResultSuccCallback(std::function<void()> step) = 0;

    // What the room session tells the scene while no game layer is its view.

    virtual void onEnterTable() = 0;
    virtual void onReQueryFailure(int code, const std::string& text) = 0;

    // The layer stack

    [[nodiscard]] virtual std::optional<yl::SceneTag> getCurrentTag() const = 0;
    [[nodiscard]] virtual Node* getCurrentLayer() const = 0;
    /// Shows the layer of that tag, or without one goes a step back.
    virtual void onChangeShowMode(std::optional<yl::SceneTag> tag = {}) = 0;
    /// Leaves a game, whose layer and pop-ups are gone when this returns. On the main layer it asks whether to quit.
    virtual void onKeyBack() = 0;
};

} // namespace zandrel
