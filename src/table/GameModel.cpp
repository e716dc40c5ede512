/*
 * Stands between the room session and a game's view. Session events arrive with server chairs, are
 * turned into screen seats relative to the own chair, and end in hooks such as OnUpdateUser, so
 * the own seat must be known before anyone can be drawn. The player's requests go the other way,
 * through gameFrame_. One optional clock is counted down by a scheduler subscription that lasts as
 * long as the clock. Leaving depends on the hand, the kind of room and the own status, and either
 * waits for the answer to a stand-up or closes the link.
 */
#include "table/GameModel.h"

#include "account/DeviceSettings.h"
#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/RunError.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/SceneTags.h"
#include "foundation/Text.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "table/GameFrameEngine.h"
#include "table/ThreeCardGames.h"
#include "table/privateroom/PriRoom.h"
#include "ui/BackKeyStep.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"

namespace zandrel {

namespace {

constexpr int moveUpLevels = 2;
/// An error that comes back with every fresh scene must not keep the player logging on.
constexpr double secondsBetweenRecoveries = 30;

} // namespace

// The session must already be owned by a shared pointer. The controller shares that ownership, so
// the session outlives it, while the scene is held weakly and may go first.
GameModel::GameModel(GameFrameEngine* gameFrame, Node* scene, LoginState& login)
    : login_(login), gameFrame_(gameFrame->shared_from_this(), gameFrame), scene_(scene) {}

void GameModel::ctor() {
    setSize(stage().visibleSize());
    // The folders must be in place before CreateView, so that the view can find its files, and
    // OnInitGameEngine runs once the view exists.
    setSearchPath();
    gameView_ = CreateView();
    OnInitGameEngine();
    login_.bAutoConnect = true;
    listen();
    if (const auto& room = login_.m_enterServerInfo; room && room->showWatchTask) {
        ShowWatchTask(*room->showWatchTask);
    }
}

void GameModel::listen() {
    own(stage().onResize.connect([this] { setSize(stage().visibleSize()); }));
    own(events().listen(voiceEvent, [this](const VoiceNotify& voice) {
        if (voice.obj == yl::VT_MSG_VOICE_START) {
            onUserVoiceStart(voice.useritem, voice.spath);
        } else if (voice.obj == yl::VT_MSG_VOICE_END) {
            onUserVoiceEnded(voice.useritem, voice.spath);
        }
    }));
    // Recovery restarts the game and may remove this controller, so it is put off by a zero delay
    // instead of running inside the delivery of the error event.
    own(events().listen(runErrorEvent, [this] {
        after(
            0, [this] { onRunError(); }, "recovery");
    }));
}

void GameModel::onCleanup() {
    login_.bAutoConnect = true;
    // The view is not told, as it is being taken down too.
    KillGameClock(true);
    for (const std::string& path : std::exchange(searchPaths_, {})) {
        files().removeSearchPath(path);
    }
}

void GameModel::setSearchPath() {
    if (const GameEntry* game = getGameKind() && host() ? host()->getEnterGameInfo() : nullptr) {
        // A kind name ending in a dot loses it: "x." gives "game/x./res/", which becomes
        // "game/x/res/".
        addResourceFolder(ExternalFun::replaceAll("game/" + game->_KindName + "/res/", "./", "/"), false);
    }
}

void GameModel::addResourceFolder(const std::string& folder, bool front) {
    const std::string downloaded = files().writablePath() + folder;
    // Paths added at the front push earlier ones back, so the downloaded copy is added last there
    // and first at the end of the list. Either way it is searched before the packaged one.
    for (const std::string& path : {front ? folder : downloaded, front ? downloaded : folder}) {
        // Removing the path first moves one that is already listed to its new place.
        files().removeSearchPath(path);
        files().addSearchPath(path, front);
        searchPaths_.push_back(path);
    }
}

RoomHost* GameModel::host() const {
    return dynamic_cast<RoomHost*>(scene_.get());
}

LobbyHost* GameModel::lobby() const {
    return dynamic_cast<LobbyHost*>(scene_.get());
}

std::uint16_t GameModel::GetMeChairID() const {
    return gameFrame_->GetChairID();
}

std::uint16_t GameModel::GetMeTableID() const {
    return gameFrame_->GetTableID();
}

const UserItem* GameModel::GetMeUserItem() const {
    return gameFrame_->GetMeUserItem();
}

int GameModel::SwitchViewChairID(std::uint16_t chair) const {
    return seatAmong(gameFrame_->GetChairCount(), chair);
}

int GameModel::seatAmong(int chairCount, std::uint16_t chair) const {
    // Also catches a table with no chairs, which would otherwise divide by 0 below, and a player
    // who has no valid chair yet.
    if (chair >= chairCount || GetMeChairID() >= chairCount) {
        return yl::INVALID_CHAIR;
    }
    // With 4 chairs and own chair 1, chair 1 gives (1 + 6 - 1) % 4 + 1 = 3, chair 2 gives 4 and
    // chair 0 gives 2. Adding one and a half rounds keeps the sum from going negative, as the own
    // chair is below the count.
    return (chair + chairCount * 3 / 2 - GetMeChairID()) % chairCount + 1;
}

bool GameModel::IsValidViewID(int seat) const {
    return seat >= 1 && seat <= gameFrame_->GetChairCount();
}

// Users at other tables, or on chairs without a seat, are passed over silently.
void GameModel::redrawSeat(std::uint16_t table, std::uint16_t chair, const UserItem& shown) {
    const int seat = SwitchViewChairID(chair);
    if (table != yl::INVALID_TABLE && table == GetMeTableID() && seat != yl::INVALID_CHAIR) {
        OnUpdateUser(seat, &shown);
    }
}

void GameModel::onEventUserEnter(std::uint16_t table, std::uint16_t chair, const UserItem& entered) {
    redrawSeat(table, chair, entered);
}

void GameModel::onEventUserStatus(const UserItem& moved, const tagUserStatus& now, const tagUserStatus& before) {
    // The old place is drawn first, then the new one. Both calls pass the record with its new
    // status, so OnUpdateUser must see from it that the player has left the old seat.
    redrawSeat(before.wTableID, before.wChairID, moved);
    redrawSeat(now.wTableID, now.wChairID, moved);
}

void GameModel::onEventUserScore(const UserItem& scored) {
    redrawSeat(scored.wTableID, scored.wChairID, scored);
}

void GameModel::SetGameClock(std::uint16_t chair, int id, int seconds) {
    if (!clock_) {
        clockTicks_ = scheduler().every(1, [this] { OnClockUpdata(); });
    }
    // The seat is worked out once, when the clock is set, and does not follow a later change of
    // the own chair.
    clock_ = {chair, SwitchViewChairID(chair), id, seconds};
    showClock();
}

void GameModel::KillGameClock(bool notView) {
    clock_.reset();
    clockTicks_.cancel();
    if (!notView) {
        showClock();
    }
}

void GameModel::OnClockUpdata() {
    --clock_->seconds;
    // The hook may stop the clock or set another, so clock_ is checked again before its seconds
    // are read. A clock set to 3 reports 2, 1 and 0, and ends at 0.
    const bool done = OnEventGameClockInfo(clock_->chair, clock_->seconds, clock_->id);
    if (done || !clock_ || clock_->seconds < 1) {
        KillGameClock(true);
    }
    // Draws in both cases. After the clock has ended, the view gets INVALID_CHAIR and 0 seconds,
    // which is why the kill above leaves the drawing out.
    showClock();
}

void GameModel::showClock() {
    OnUpdataClockView(GetClockViewID(), clock_ ? clock_->seconds : 0);
}

bool GameModel::SendUserReady(std::span<const std::uint8_t> body) {
    return gameFrame_->SendUserReady(body);
}

bool GameModel::SendData(std::uint16_t sub, OutPutStream packet) {
    // Overwrites the packet's command, so a game chooses only the sub-command.
    packet.setcmdinfo(MDM_GF_GAME, sub);
    return gameFrame_->sendSocketData(packet);
}

std::optional<int> GameModel::PlaySound(const std::string& path) {
    return deviceSettings().bSoundAble ? ExternalFun::playSoundEffect(path) : std::nullopt;
}

void GameModel::showPopWait() {
    if (host()) {
        host()->showPopWait();
    }
}

void GameModel::dismissPopWait() {
    if (host()) {
        host()->dismissPopWait();
    }
}

void GameModel::popBankrupt() {
    requestPopLayer(yl::POP_LAYER::BANKRUPTCY);
}

void GameModel::onReQueryFailure(int, const std::string& text) {
    dismissPopWait();
    showToast(ExternalFun::getGameLanguage(text), 2);
}

void GameModel::stopStepsAndClock() {
    stopAllActions();
    KillGameClock();
}

void GameModel::closeRoom() {
    gameFrame_->onCloseSocket();
    dismissPopWait();
    stopStepsAndClock();
}

bool GameModel::onKeyBack() {
    // A replay swallows the key.
    if (login_.bVideo) {
        return true;
    }
    // What lies open over the table goes first, the frontmost first, as the lobby's pop-ups do.
    if (offerBackKey(*this)) {
        return true;
    }
    // While the vote on dismissing the room is visible, the key does not open a second way out.
    bool voting = false;
    if (login_.bPrivateRoom && privateLayer_) {
        auto* overlay = dynamic_cast<PriOverlay*>(privateLayer_.get());
        if (const PriDismissPanel* panel = overlay ? overlay->dismissLayer() : nullptr) {
            voting = panel->panelVisible();
        } else if (const Node* named = privateLayer_->find("_dismissLayer")) {
            voting = named->isVisible();
        }
    }
    if (!voting) {
        onQueryExitGame();
    }
    return true;
}

void GameModel::onQueryExitGame(bool stayOnScreen) {
    gameFrame_->setEnterAntiCheatRoom(false);
    // An absent status is not equal to 0, so before the first scene message the player is asked
    // instead of leaving at once.
    if (gameStatus_ == 0 && !login_.bPrivateRoom) {
        if (login_.newstatus && login_.newstatus->cbUserStatus == yl::US_STAND_UP) {
            gameFrame_->StandUp();
        }
        closeRoom();
        if (!stayOnScreen) {
            gameFrame_->BackToLobby();
        }
    } else if (login_.bPrivateRoom && !login_.bPrivateGoldRoom) {
        PriRoom::getInstance().queryQuitGame(gameStatus_.value_or(0));
    } else if (!queryDialog_) {
        const auto onAnswer = [this, stayOnScreen](bool confirmed) {
            // Cleared first so the question can be asked again, and the exit comes last because it
            // may remove this controller.
            queryDialog_.reset();
            if (confirmed) {
                onExitConfirmed(stayOnScreen);
            }
        };
        queryDialog_ = add<QueryDialog>(isHandRunning() ? leaveHandQuestion() : "exit_game_tip2", onAnswer)
                           ->setCanTouchOutside(false);
    }
}

std::string GameModel::leaveHandQuestion() const {
    return "exit_game_tip1";
}

void GameModel::onExitConfirmed(bool stayOnScreen) {
    gameFrame_->setEnterAntiCheatRoom(false);
    // Checked again, because a hand may have started or ended while the question was open.
    if (!isHandRunning()) {
        onExitTable(stayOnScreen);
        // No answer to the stand-up will come once the link is closed, so nothing else would end the wait.
        dismissPopWait();
        gameFrame_->BackToLobby();
    } else if (isThreeCardKind(login_.nCurGameKind)) {
        gameFrame_->StandUp();
        showPopWait();
    } else {
        closeRoom();
        if (!stayOnScreen) {
            gameFrame_->BackToLobby();
        }
    }
}

void GameModel::onExitTable(bool stayOnScreen) {
    stopStepsAndClock();
    // Usually runs twice. A seated player sends the stand-up and waits; the free status that
    // answers it leads through onOwnStandUp back here, and the table is then left. If the send
    // fails, it is left at once.
    if (const UserItem* me = GetMeUserItem(); me && me->cbUserStatus > yl::US_FREE && gameFrame_->StandUp()) {
        showPopWait();
        return;
    }
    dismissPopWait();
    if (!stayOnScreen && host()) {
        host()->onKeyBack();
    }
}

void GameModel::onExitRoom() {
    closeRoom();
    if (host()) {
        host()->onChangeShowMode(yl::SCENE_ROOMLIST);
    }
}

void GameModel::onChangeDesk() {
    const GameRoom room = login_.m_enterServerInfo.value_or(GameRoom());
    const Money balance = login_.tabAccountInfo.lUserScore;
    // A maximum of 0 means no limit. With a maximum of 1000 and an entry of 100, a balance of 1500
    // moves to a higher room, 50 counts as bankrupt, and 1000 changes desk.
    if (room.lMaxTableScore != 0 && balance > room.lMaxTableScore) {
        // The stand-up must go out before the link that carries it is closed.
        gameFrame_->StandUp();
        gameFrame_->onCloseSocket();
        gameFrame_->ShowSwitchNext(room.wKindID, roomLookup().GetPreferredServerLevel(room.wKindID, moveUpLevels));
    } else if (balance < room.lEnterScore) {
        gameFrame_->onSocketBankruptcy();
    } else {
        showPopWait();
        gameFrame_->QueryChangeDesk();
    }
}

std::optional<Money> GameModel::getCurKindNextEntry() const {
    return host() ? host()->getCurKindNextEntry() : std::nullopt;
}

void GameModel::SwitchNext(bool higher) {
    if (host()) {
        host()->SwitchNext(higher);
    }
}

void GameModel::onRunError() {
    // The first error is always recovered from. After a recovery at 100, an error at 120 is
    // ignored and one at 130 is accepted. Ignored errors do not extend the wait.
    const bool tooSoon = lastRecovery_ && scheduler().now() - *lastRecovery_ < secondsBetweenRecoveries;
    if (!tooSoon && host() && gameFrame_->isSocketServer()) {
        lastRecovery_ = scheduler().now();
        gameFrame_->OnResetGameEngine();
        host()->onStartGame();
    }
}

} // namespace zandrel
