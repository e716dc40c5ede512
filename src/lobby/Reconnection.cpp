#include "lobby/Reconnection.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/SceneTags.h"
#include "lobby/ClientScene.h"
#include "ui/ClientPopWait.h"

namespace zandrel {
namespace {

constexpr int countdownSeconds = 11;

} // namespace

void Reconnection::start() {
    active_ = true;
    scene_.waitSlot().hold(create<ReConnectPopWait>(countdownSeconds, [this](int left) { tick(left); }));
}

void Reconnection::tick(int secondsLeft) {
    if (secondsLeft <= 0) {
        timeOut();
    } else if (!attempting_) {
        // Before the flag is set, since the closure of the old connection would clear it.
        scene_.rooms().closeConnection();
        attempting_ = true;
        scene_.rooms().retryLogon();
    }
}

void Reconnection::timeOut() {
    scene_.dismissPopWait();
    active_ = true;
    scene_.rooms().closeConnection();
    if (scene_.getCurrentTag() == yl::SCENE_GAME) {
        scene_.ask("network_error2", [this](bool retry) { onAnswer(retry); });
    }
}

void Reconnection::onAnswer(bool retry) {
    reset();
    // The back key may have led to the lobby behind the question.
    if (scene_.getCurrentTag() != yl::SCENE_GAME) {
        return;
    }
    if (retry) {
        loginState().bIsNeedConnect = true;
        start();
    } else {
        scene_.onKeyBack();
    }
}

} // namespace zandrel
