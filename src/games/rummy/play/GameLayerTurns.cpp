// The rummy controller's side of a turn: buttons, requests and clocks.

#include "account/UserParts.h"
#include "account/UserState.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/view/GameViewLayer.h"
#include "platform/MultiPlatform.h"
#include "presentation/Toast.h"

namespace zandrel::rummy {

namespace {

constexpr double toastSeconds = 2;
constexpr int warningSecond = 3;

} // namespace

bool GameLayer::isCurrentUser() const {
    return isMe(hand_.currentUser);
}

void GameLayer::UpdataControl() {
    const bool inHand = isPlaying(GetMeChairID());
    view_->showActionPanel(inHand);
    view_->showSort(inHand);

    // A full count of MAX_COUNT on the player's own turn means the drawn card is in hand, so
    // discard and finish open; at HAND_COUNT the draw is still to come.
    const bool myTurn = isCurrentUser();
    const int cards = view_->GetCardCount();
    const bool hasDrawn = myTurn && cards == MAX_COUNT;
    // A draw asked for and not yet answered counts as drawn: a drop then would reach the server after the draw.
    const bool mayDrop = myTurn && !hasDrawn && canGetCard_;
    view_->enableActions({.drop = mayDrop, .group = true, .discard = hasDrawn, .finish = hasDrawn});
    view_->showCardFrameNode(myTurn && cards == HAND_COUNT);
    view_->showFinishFrameNode(myTurn && cards != HAND_COUNT);
}

void GameLayer::requestDraw(std::uint16_t sub) {
    // The exchange clears canGetCard_ as it tests it, so a second press before the flag is set
    // again sends nothing and gets the toast. It runs only on the player's own turn; a press out
    // of turn leaves the flag as it was.
    if (isCurrentUser() && std::exchange(canGetCard_, false)) {
        SendData(sub);
        UpdataControl();
    } else {
        showToast("Please wait for your turn.", toastSeconds);
    }
}

void GameLayer::SendDealCard() {
    requestDraw(SUB_C_DEAL_CARD);
}

void GameLayer::SendGetCard() {
    const CardList pile = view_->openPile();
    // A joker on top is refused only while other cards lie under it. A pile of one joker goes on
    // to requestDraw, and an empty pile sends nothing.
    if (pile.size() > 1 && (view_->IsMagicCard(pile.back()) || isPrintedJoker(pile.back()))) {
        showToast("You can't get this card", toastSeconds);
        canGetCard_ = true;
    } else if (!pile.empty()) {
        requestDraw(SUB_C_GET_CARD);
    }
}

void GameLayer::SendDiscard(CardByte card, bool finish) {
    if (!isCurrentUser()) {
        return;
    }
    view_->drag_card_en(false);
    // With finish set, the packet carries the flag but no finish request follows from here. With
    // isShow() true on a plain discard, the flag is set and SendFinish sends the second packet.
    const bool showsByItself = !finish && view_->isShow();
    setDropPoints(MIDDLE_DROP_POINTS);
    OutPutStream packet(wireSize<CMD_C_Discard>);
    // The pushes follow the field order of CMD_C_Discard; changing it changes what the server
    // reads.
    packet.pushbyte(card);
    packet.pushbool(finish || showsByItself);
    packet.pushbytes(slotBlock(view_->handGroups()));
    SendData(SUB_C_DISCARD, packet);
    if (showsByItself) {
        SendFinish();
    }
}

void GameLayer::SendFinish() {
    if (!isCurrentUser()) {
        return;
    }
    OutPutStream packet(wireSize<CMD_C_Finish>);
    packet.pushbytes(packedBlock(view_->handGroups()));
    KillGameClock(GetMeChairID());
    SendData(SUB_C_FINISH, packet);
}

void GameLayer::SendDeclare(bool automatic) {
    KillGameClock(GetMeChairID());
    OutPutStream packet(wireSize<CMD_C_Declare>);
    packet.pushbytes(packedBlock(view_->handGroups()));
    packet.pushbool(automatic);
    view_->showDeclareButton(false);
    hand_.hasDeclared = true;
    SendData(SUB_C_DECLARE, packet);
}

void GameLayer::SendSort() {
    if (grouping_) {
        view_->reductionCard();
    }
}

void GameLayer::onGiveUp() {
    // Once a draw has been asked for, canGetCard_ is false and the drop is ignored, the same
    // condition that UpdataControl puts on the button.
    if (isCurrentUser() && canGetCard_) {
        leaveHand(GetMeChairID());
        view_->showActionPanel(false);
        SendData(SUB_C_DROP);
    }
}

void GameLayer::leaveHand(std::uint16_t chair) {
    if (isChair(chair)) {
        hand_.playStatus[chair] = 0;
    }
    if (isMe(chair)) {
        view_->clearHand();
    }
    KillGameClock(chair);
}

void GameLayer::SetGameClock(std::uint16_t chair, int id, int seconds) {
    // The base clock starts before the ring is tried, so the early return below skips just the
    // sound, the vibration and the first label.
    GameModel::SetGameClock(chair, id, seconds);
    const int seat = SwitchViewChairID(chair);
    // The countdown alone writes the label and ends the turn: the ring only shows it.
    if (seconds == 0 || !view_->startClockRing(seat, seconds)) {
        return;
    }
    if (isMe(chair)) {
        PlaySound(fmt::format("{}sound_res/MY_TURN.mp3", RES));
        vibrate();
    }
    view_->onUpdataClockTime(seat, seconds, extraTimeOf(chair));
}

void GameLayer::KillGameClock(std::uint16_t chair) {
    // A chair with no seat in the view cannot name one ring, so every ring and time label is
    // cleared instead.
    if (const int seat = SwitchViewChairID(chair); seat != yl::INVALID_CHAIR) {
        view_->removeClockRing(seat);
        GameModel::KillGameClock(true);
    } else {
        stopAllClock();
    }
}

void GameLayer::stopAllClock() {
    // View seats count from 1 up to and including GAME_PLAYER.
    for (int seat = 1; seat <= GAME_PLAYER; ++seat) {
        view_->removeClockRing(seat);
        view_->hideClockTime(seat);
    }
    GameModel::KillGameClock(true);
}

bool GameLayer::OnEventGameClockInfo(std::uint16_t chair, int seconds, int id) {
    // In a private room without gold, an expired clock stops here, before the label update and the
    // automatic declare.
    if (loginPart().bPrivateRoom && !loginPart().bPrivateGoldRoom && seconds <= 0) {
        return true;
    }
    if (seconds == warningSecond) {
        PlaySound(fmt::format("{}sound_res/TIME_UP.mp3", RES));
    }
    // The remaining time is stored before the label is drawn, so extraTimeOf below already returns
    // this tick's value.
    if (id == IDI_USER_EXTRA_TIME) {
        setExtraTime(chair, seconds);
    }
    const bool isTurn = id == IDI_USER_ADD_SCORE || id == IDI_USER_EXTRA_TIME;
    view_->onUpdataClockTime(GetClockViewID(), seconds, isTurn ? extraTimeOf(chair) : std::nullopt);
    if (id == IDI_DECLARE && seconds == 0) {
        SendDeclare(true);
    }
    return seconds <= 0;
}

std::optional<int> GameLayer::extraTimeOf(std::uint16_t chair) const {
    return isChair(chair) ? std::optional<int>(extraTime_[chair]) : std::nullopt;
}

void GameLayer::setExtraTime(std::uint16_t chair, int seconds) {
    if (isChair(chair)) {
        // Clamped before the cast: -1 would otherwise be stored as 65535.
        extraTime_[chair] = static_cast<std::uint16_t>(std::max(seconds, 0));
    }
}

void GameLayer::vibrate() {
    MultiPlatform::getInstance().makePhoneVibrate(0.5);
}

} // namespace zandrel::rummy
