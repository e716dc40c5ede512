#include "lobby/LotteryEntry.h"

#include "account/GlobalUserItem.h"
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
    const auto room = user().GetGameRoomInfo(lotteryLevel, kinds::lottery);
    if (!room || !modules().has(lotterySession)) {
        showToast(tr("Get room information failed!"), 1);
        return;
    }
    scene_.showPopWait();
    user().m_enterServerInfo = room;
    gameFrame_ = modules().create(
        lotterySession, {room->szServerAddr, room->wServerPort},
        [this](const SessionReport& report) { onLotteryGameFrameCallBack(report); }, &scene_);
}

void LotteryEntry::onLotteryGameFrameCallBack(const SessionReport& report) {
    showToast(report.text, 1);
    if (report.code == SESSION_CB_FAILED || report.code == SESSION_CB_READY) {
        scene_.dismissPopWait();
    } else if (report.code == SESSION_CB_CONNECTED) {
        scene_.dismissPopWait();
        user().nCurGameKind = kinds::lottery;
        showScreen();
    }
}

void LotteryEntry::showScreen() {
    if (!gameFrame_) {
        return;
    }
    if (auto* screen = dynamic_cast<LotteryScreen*>(scene_.getPopLayer(popups::LotteryTicket.name))) {
        screen->setGameFrame(gameFrame_);
    } else {
        scene_.open(popups::LotteryTicket, {gameFrame_}, TransitionLayer::SECOND_LEVEL);
    }
}

void LotteryEntry::checkLink() {
    if (!user().bEnterGame && SessionManager::getInstance().heartbeat().HaveLoginConnect() &&
        scene_.getPopLayer(popups::LotteryTicket.name) && gameFrame_ && !gameFrame_->isSocketServer()) {
        scene_.queryUserScoreInfo();
        enterLotteryTicket();
    }
}

void LotteryEntry::release() {
    if (const auto session = std::exchange(gameFrame_, nullptr)) {
        SessionManager::getInstance().closeSessionById(*session);
    }
}

} // namespace zandrel
