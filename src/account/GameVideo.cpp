/*
 * Remembers the view, lobby scene and game session that a replay refers to, without owning them,
 * and sets or clears the replay fields of the shared login state.
 */
#include "account/GameVideo.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"

namespace zandrel {

GameVideo::GameVideo() {
    createDirectories(files().writablePath() + "videofile/");
}

void GameVideo::setViewFrame(Node* view) {
    view_ = view;
}

void GameVideo::enterGame(Node& gameLayer, std::uint32_t viewedUserId) {
    setViewFrame(&gameLayer);
    loginState().bVideo = true;
    loginState().dwVideoUserID = viewedUserId;
    loginState().bAutoConnect = false;
}

void GameVideo::exitGame() {
    view_.reset();
    loginState().bVideo = false;
    loginState().dwVideoUserID = 0;
}

void GameVideo::initFrame(Node& scene) {
    lobbyScene_ = &scene;
}

void GameVideo::onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession) {
    setViewFrame(&scene);
    gameSession_ = std::move(gameSession);
}

// After this gameSession() returns null until onEnterPlaza or onResetGameFrame supplies a session
// again.
void GameVideo::onExitPlaza() {
    view_.reset();
    lobbyScene_.reset();
    gameSession_.reset();
}

} // namespace zandrel
