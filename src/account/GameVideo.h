#pragma once

#include "engine/core/Singleton.h"

#include <memory>

namespace zandrel {

class Node;
class Session;

/// What the lobby and the tables know of replays. Nothing plays one yet: this is where the replay session will attach.
class GameVideo : public Singleton<GameVideo> {
public:
    /// Makes the folder of the replay files.
    GameVideo();

    /// Forgets everything that belongs to a login.
    void reSet() { view_.reset(); }
    /// The game session through which a replay will seat its recorded players.
    void onResetGameFrame(std::weak_ptr<Session> gameSession) { gameSession_ = std::move(gameSession); }
    [[nodiscard]] std::shared_ptr<Session> gameSession() const { return gameSession_.lock(); }
    void setViewFrame(Node* view);
    [[nodiscard]] Node* getViewFrame() const { return view_.get(); }
    /// Marks the game as a replay seen by that user, which has no room to reconnect to.
    void enterGame(Node& gameLayer, std::uint32_t viewedUserId);
    /// Back in the lobby: the replay is over.
    void exitGame();

    void initFrame(Node& scene);
    void onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession);
    void onExitPlaza();

private:
    Weak<Node> view_;
    Weak<Node> lobbyScene_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
