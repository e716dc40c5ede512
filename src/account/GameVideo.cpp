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

} // namespace zandrel
