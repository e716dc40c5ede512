#include "account/GameVideo.h"

#include "account/GlobalUserItem.h"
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
    user().bVideo = true;
    user().dwVideoUserID = viewedUserId;
    user().bAutoConnect = false;
}

} // namespace zandrel
