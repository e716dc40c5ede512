/*
 * Finds the lottery's room, opens a session to it and shows the lottery screen once that session
 * reports a connection. The room is noted in the login state and the session is held in
 * gameFrame_, which the callback, the link check and the release all work on. A later reconnect
 * runs through the same path and ends by giving the open screen the new session.
 */
#include "lobby/LotteryEntry.h"

#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Language.h"
#include "lobby/ClientScene.h"
#include "lobby/rooms/GameKinds.h"
#include "presentation/Toast.h"
#include "ui/LotteryLink.h"

namespace zandrel {
namespace {

constexpr int lotteryLevel = 2;

} // namespace

void LotteryEntry::enterLotteryTicket() {
    const auto room = roomLookup().GetGameRoomInfo(lotteryLevel, kinds::lottery);
    // Both the room and a module that provides the session are needed. Without either, the call
    // ends here with no wait shown and the login state untouched.
    if (!room || !modules().has(lotterySession)) {
        showToast(tr("Get room information failed!"), 1);
        return;
    }
    scene_.showPopWait();
    login_.m_enterServerInfo = room;
    gameFrame_ = modules().create(
        lotterySession, {room->szServerAddr, room->wServerPort},
        [this](const LotteryOutcome& outcome) { onLotteryGameFrameCallBack(outcome); }, &scene_);
}

// Each outcome shows its text, but only a connection ends the wait and opens the screen.
void LotteryEntry::onLotteryGameFrameCallBack(const LotteryOutcome& outcome) {
    showToast(std::string(textOf(outcome)), 1);
    if (std::holds_alternative<SessionConnected>(outcome)) {
        scene_.dismissPopWait();
        login_.nCurGameKind = kinds::lottery;
        showScreen();
    }
}

void LotteryEntry::showScreen() {
    if (!gameFrame_) {
        return;
    }
    // After a reconnect the screen is still open, so it is handed the new session instead of being
    // opened twice.
    if (auto* screen = dynamic_cast<LotteryScreen*>(scene_.getPopLayer(popups::LotteryTicket.name))) {
        screen->setGameFrame(gameFrame_);
    } else {
        scene_.open(popups::LotteryTicket, {gameFrame_}, TransitionLayer::SECOND_LEVEL);
    }
}

void LotteryEntry::checkLink() {
    if (!login_.bEnterGame && SessionManager::getInstance().heartbeat().HaveLoginConnect() &&
        scene_.getPopLayer(popups::LotteryTicket.name) && gameFrame_ && !gameFrame_->isSocketServer()) {
        scene_.queryUserScoreInfo();
        enterLotteryTicket();
    }
}

void LotteryEntry::release() {
    // The member is emptied before the session is closed, so a second call finds nothing to close.
    if (const auto session = std::exchange(gameFrame_, nullptr)) {
        SessionManager::getInstance().closeSessionById(*session);
    }
}

} // namespace zandrel
