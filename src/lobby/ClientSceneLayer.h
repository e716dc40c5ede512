#pragma once

#include "account/UserParts.h"
#include "engine/scene/Node.h"
#include "foundation/ConstantTypes.h"

namespace zandrel {

class GameModel;

class ClientScene;

/// Shows the lobby scene's one full-screen layer, and takes the back key for the whole scene. It keeps a stack of
/// tags, but only the top one has a layer: those below are built anew when the stack falls back to them.
class ClientSceneLayer final : public Node {
public:
    ClientSceneLayer(ClientScene& scene, LoginState& login) : scene_(scene), login_(login) {}

    [[nodiscard]] std::optional<yl::SceneTag> getCurrentTag() const;
    [[nodiscard]] Node* getCurrentLayer() const;
    /// Pushes a tag, or without one goes a step back. Every pop-up closes. With no layer to show, the player is
    /// logged out.
    void onChangeShowMode(std::optional<yl::SceneTag> tag);
    void setKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }

private:
    void ctor() override;
    void onBackKey();
    void removeLayer(yl::SceneTag tag);
    std::shared_ptr<Node> buildTopLayer();
    std::shared_ptr<Node> buildPlaza();
    std::shared_ptr<Node> buildGame();
    void enterReplay(GameModel& layer);
    /// The club home, also on the way back from a club's table.
    std::shared_ptr<Node> buildClub();
    std::shared_ptr<Node> abandonGame();

    ClientScene& scene_;
    /// Whether a game, a replay or a private room is shown, and the replay's player.
    LoginState& login_;
    std::vector<yl::SceneTag> sceneRecord_; ///< Bottom first.
    bool keyboardEnabled_ = true;
    bool switching_ = false;
};

} // namespace zandrel
