#pragma once

#include "foundation/Constants.h"
#include "foundation/Money.h"
#include "ui/WaitHost.h"

#include <functional>
#include <memory>

namespace zandrel {

class Node;
struct GameEntry;

/// The lobby scene as tables and pop-ups see it. They hold the scene's node and cast it to this.
class LobbyHost : public WaitHost {
public:
    static constexpr int ADDCASH_TYPE = 3;

    // Screens

    [[nodiscard]] virtual std::optional<yl::SceneTag> getCurrentTag() const = 0;
    /// The layer of that tag; may be null.
    [[nodiscard]] virtual Node* getCurrentLayer() const = 0;
    virtual void onChangeShowMode(yl::SceneTag tag) = 0;
    /// One screen back. Leaving a game removes its layer and every pop-up before this returns.
    virtual void onKeyBack() = 0;
    virtual void exitPlaza(bool keepData, bool loggedInElsewhere) = 0;
    /// Runs after each later return to the lobby, once the user-type reply is in. Replaces the earlier one.
    virtual void setBackToLobbyGetUserResultSuccCallback(std::function<void()> callback) = 0;

    // Pop-ups

    virtual void addPopLayer(std::shared_ptr<Node> layer, int zOrder = 0) = 0;
    virtual void popShopLayer(int shopType, std::optional<std::int64_t> rupees = {}, bool bankrupt = false) = 0;
    virtual void popFristpay() = 0;
    virtual void popTaskLayer(bool isInGameShow) = 0;
    virtual void TakeBaseEnsure() = 0;

    // Rooms

    /// Null while no game is being entered.
    [[nodiscard]] virtual const GameEntry* getEnterGameInfo() const = 0;
    /// Without a level, the one that suits the balance.
    virtual void logonRoomByServerLevel(std::optional<int> level = {}, bool showWatchTask = false) = 0;
    virtual void logonRoomByLockServerID() = 0;
    /// Logs on to `m_enterServerInfo` afresh.
    virtual void onStartGame() = 0;
    /// The least balance of the next higher room of the current game.
    [[nodiscard]] virtual std::optional<Money> getCurKindNextEntry() const = 0;
    /// Enters that room, or with false the current level again.
    virtual void SwitchNext(bool higher) = 0;

    /// True from `showReConnect` until the wait overlay is dismissed.
    [[nodiscard]] virtual bool isReconnecting() const = 0;
    virtual void showReConnect() = 0;

    // What the room session tells the scene while no game layer is its view.

    virtual void onEnterTable() = 0;
    virtual void onReQueryFailure(int code, const std::string& text) = 0;
};

} // namespace zandrel
