#pragma once

#include "engine/core/Singleton.h"

namespace zandrel {

class Node;

/// What the lobby and the tables know of replays. Nothing plays one yet: this is where the replay session will attach.
class GameVideo : public Singleton<GameVideo> {
public:
    /// Makes the folder of the replay files.
    GameVideo();

    /// Forgets everything that belongs to a login.
    void reSet() { view_.reset(); }
    void setViewFrame(Node* view);
    [[nodiscard]] Node* getViewFrame() const { return view_.get(); }
    /// Marks the game as a replay seen by that user, which has no room to reconnect to.
    void enterGame(Node& gameLayer, std::uint32_t viewedUserId);

private:
    Weak<Node> view_;
};

} // namespace zandrel
