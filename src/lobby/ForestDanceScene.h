#pragma once

#include "engine/scene/Node.h"
#include "foundation/ConstantTypes.h"
#include "ui/RoomHost.h"

namespace zandrel {

class GameFrameEngine;
class GameModel;
class PopWait;

/// The game session that a scene running one game without the lobby takes over, which its opener puts here.
std::shared_ptr<GameFrameEngine>& singleGameFrameEngine();

/// Runs one game without the lobby: logs on to the room of the game being entered, lets the game's room-list module
/// or its layer take over, keeps the connection across the background, and goes to the lobby on the back key.
class ForestDanceScene final : public Node, public RoomHost {
public:
    void onRoomCallBack(int code, const std::string& message);
    void onEnterRoom();
    void onBackgroundCallBack(bool foreground);
    [[nodiscard]] GameModel* gameLayer() const { return gameLayer_.get(); }

    // RoomHost
    void showPopWait() override { showPopWait(false); }
    void showPopWait(bool transparent);
    void dismissPopWait() override;
    void exitPlaza(bool keepData = true, bool loggedInElsewhere = false) override;
    void TakeBaseEnsure() override {}
    [[nodiscard]] const GameEntry* getEnterGameInfo() const override;
    void logonRoomByServerLevel(std::optional<int> /*level*/ = {}) override {}
    void logonRoomByLockServerID() override {}
    void onStartGame() override;
    [[nodiscard]] std::optional<Money> getCurKindNextEntry() const override { return std::nullopt; }
    void SwitchNext(bool /*moveUp*/) override {}
    void showReConnect() override { showPopWait(); }
    [[nodiscard]] bool isReconnecting() const override { return false; }
    void setBackToLobbyGetUserResultSuccCallback(std::function<void()> /*step*/) override {}
    void onEnterTable() override;
    void onReQueryFailure(int code, const std::string& text) override;
    [[nodiscard]] std::optional<yl::SceneTag> getCurrentTag() const override;
    [[nodiscard]] Node* getCurrentLayer() const override;
    void onChangeShowMode(std::optional<yl::SceneTag> /*tag*/ = {}) override {}
    void onKeyBack() override;

private:
    void ctor() override;
    void onEnterTransitionFinish() override;

    std::shared_ptr<GameFrameEngine> session_;
    Weak<PopWait> popWait_;
    Weak<GameModel> gameLayer_;
};

} // namespace zandrel
