/*
 * Leads the player from a chosen game and room to a running room session and its table. The logons
 * by level, by lock and by private room each store the room in the record, refresh the entered
 * game with updateCurrentGame and go through onStartGame, which opens a session only when both are
 * known. The session's outcomes return through onFrameEngineCallBack. gameFrame_ is the current
 * session, shared with PriRoom and GameVideo; closing its connection keeps the object, and release
 * lets it go.
 */
#include "lobby/RoomEntry.h"

#include "account/GlobalUserItem.h"
#include "account/LogonFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/PopupIds.h"
#include "foundation/SceneTags.h"
#include "lobby/ClientScene.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/GamePackages.h"
#include "lobby/rooms/RoomChoice.h"
#include "net/SessionManager.h"
#include "presentation/Toast.h"
#include "table/GameFrameEngine.h"
#include "table/GameVideo.h"
#include "table/privateroom/PriRoom.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr double lockedRoomDelay = 0.2;

} // namespace

void RoomEntry::enterGame(int kindId, std::optional<int> teenpattiMode) {
    const GameEntry* game = app().findGame(kindId);
    if (!game) {
        showToast(tr("no game"), 2);
        return;
    }
    // Returns before the record is touched, so asking for a download leaves the current game
    // selected.
    if (packageState(*game) != PackageState::Current) {
        sendClientNotify(notice::DownloadGame{.kindId = kindId, .teenpattiMode = teenpattiMode});
        return;
    }
    login_.nCurGameKind = kindId;
    login_.nCurGameServerType = yl::GAME_GENRE_GOLD;
    if (packageKind(kindId) == kinds::teenPatti) {
        processState().teenpattiMode = teenpattiMode.value_or(0);
    }
    logonRoomByServerLevel({});
}

// Without a level the preferred one is taken, and when there is none either, the player is led to
// the add-cash layer instead of a room.
void RoomEntry::logonRoomByServerLevel(std::optional<int> level) {
    GlobalUserItem& record = user();
    level = level ? level : record.GetPreferredServerLevel();
    if (!level) {
        requestPopLayer(yl::POP_LAYER::ADDCASH);
        return;
    }
    record.nCurRoomLevel = *level;
    // The lookup may find no room. That is not refused here: checkChoice stops the logon later and
    // tells the player.
    record.m_enterServerInfo = record.GetGameRoomInfo(*level);
    if (record.m_enterServerInfo) {
        const int kind = record.nCurGameKind;
        record.m_enterServerInfo->showWatchTask =
            record.isGuidToWatch(kind) ? record.GetGuidToWatch(kind) : std::nullopt;
    }
    // Must come before onStartGame, which gives up when the entered game is not set.
    updateCurrentGame();
    onStartGame();
}

// Finds the room by the locked server's id instead of a level. The game kind is left as the record
// has it.
void RoomEntry::logonRoomByLockServerID() {
    GlobalUserItem& record = user();
    record.m_enterServerInfo = record.GetGameRoomInfoByServerID(static_cast<int>(record.tabAccountInfo.dwLockServerID));
    updateCurrentGame();
    onStartGame();
}

void RoomEntry::logonPrivateRoom() {
    GlobalUserItem& record = user();
    const auto room =
        PriRoom::getInstance().getPriRoomByServerID(static_cast<int>(record.tabAccountInfo.dwLockServerID));
    // Checked before anything is written, so that a room that is gone does not leave the record
    // marked as private.
    if (!room) {
        scene_.dismissPopWait();
        showToast(tr("game_info_tip5"), 1);
        return;
    }
    record.m_enterServerInfo = room;
    record.nCurGameServerType = yl::GAME_GENRE_PERSONAL;
    record.bPrivateRoom = true;
    record.bPrivateGoldRoom = room->dwSurportType == 1;
    updateCurrentGame();
    onStartGame();
}

void RoomEntry::LogonLockServer() {
    if (login_.tabAccountInfo.dwLockKindID != 0) {
        // The player may reach a table before the delay is over: that logon consumes the lock, and its session is the
        // player's own, which a return that finds no room would fail and so take the table off the screen.
        scene_.after(lockedRoomDelay, [this] {
            if (login_.tabAccountInfo.dwLockKindID != 0 && !gameFrame_) {
                logonRoomByLockServerID();
            }
        });
    }
}

void RoomEntry::updateCurrentGame() {
    // Called by any screen of the lobby, so it works on the record's own login part.
    LoginState& login = loginState();
    const GameEntry* game = app().findGame(login.nCurGameKind);
    // An unknown kind clears the entered game rather than leaving the previous one, so onStartGame
    // cannot go on with the wrong game.
    login.m_tabEnterGame = game ? std::optional(EnterGame{*game}) : std::nullopt;
}

void RoomEntry::setCurKindTableList(std::vector<GameRoom> rooms) {
    curKindRooms_ = std::move(rooms);
    // The sort order decides which room nextHigherRoom meets first; rooms with equal ids keep the
    // order in which they came.
    std::ranges::stable_sort(curKindRooms_, {}, &GameRoom::wSortID);
}

// Takes the first room in sort order with a higher level, not the nearest level: from level 1,
// with rooms sorted as 1, 3, 2, it gives 3. Null when no room is entered or none is higher. The
// pointer is good until setCurKindTableList replaces the rooms.
const GameRoom* RoomEntry::nextHigherRoom() const {
    const auto& current = login_.m_enterServerInfo;
    const auto higher = std::ranges::find_if(
        curKindRooms_, [&](const GameRoom& room) { return current && room.wServerLevel > current->wServerLevel; });
    return higher == curKindRooms_.end() ? nullptr : &*higher;
}

std::optional<Money> RoomEntry::getCurKindNextEntry() const {
    const GameRoom* higher = nextHigherRoom();
    return higher ? std::optional(higher->lEnterScore) : std::nullopt;
}

// With no higher room, or when not moving up, it logs on to the current level again. With no
// current room either, the empty level falls back to the preferred one.
void RoomEntry::SwitchNext(bool moveUp) {
    const GameRoom* higher = moveUp ? nextHigherRoom() : nullptr;
    const auto room = higher ? *higher : login_.m_enterServerInfo;
    logonRoomByServerLevel(room ? std::optional<int>(room->wServerLevel) : std::nullopt);
}

void RoomEntry::onStartGame() {
    if (!login_.m_tabEnterGame) {
        showToast(tr("game_info_tip3"), 3);
        scene_.dismissPopWait();
        return;
    }
    startRoomQuery();
}

void RoomEntry::startRoomQuery() {
    if (scene_.isLeaving()) {
        return;
    }
    // Shown before the check, since checkChoice dismisses it when the choice is incomplete.
    scene_.showPopWait();
    if (checkChoice()) {
        // Has to precede openSession, which replaces gameFrame_: after that, closeConnection would
        // reach only the new session.
        closeConnection();
        openSession();
    }
}

// Weak, so that a holder does not keep a released session alive.
std::weak_ptr<Session> RoomEntry::sharedSession() const {
    return gameFrame_;
}

GameFrameEngine& RoomEntry::replaySession() {
    if (!gameFrame_) {
        // Made outside the manager, it sends nothing.
        gameFrame_ = std::make_shared<GameFrameEngine>(SessionManager::getInstance());
        gameFrame_->setScene(&scene_);
        gameFrame_->onInitData();
        gameFrame_->setViewFrame(&scene_);
        PriRoom::getInstance().onResetGameFrame(gameFrame_);
        GameVideo::getInstance().onResetGameFrame(gameFrame_);
    }
    // Set on every call, because a session made for an earlier replay or room is reused and the
    // chosen game may have changed since.
    gameFrame_->setKindInfo(login_.nCurGameKind, 0);
    return *gameFrame_;
}

void RoomEntry::onRoomData() {
    if (checkChoice()) {
        openSession();
        PriRoom::getInstance().onResetGameFrame(gameFrame_);
    }
}

bool RoomEntry::checkChoice() {
    if (login_.m_tabEnterGame && login_.m_enterServerInfo) {
        return true;
    }
    scene_.dismissPopWait();
    showToast(tr("game_info_tip5"), 1);
    // A session that exists may have a table on the screen, so the failure takes the same path as
    // one the session reports and lets that table exit.
    if (gameFrame_) {
        onFrameEngineCallBack(SessionFailed{});
    }
    return false;
}

// Both the room and the entered game are dereferenced unchecked: call it only after checkChoice
// has returned true.
void RoomEntry::openSession() {
    GlobalUserItem& record = user();
    const GameRoom& room = *record.m_enterServerInfo;
    gameFrame_ = SessionManager::getInstance().createGameSession<GameFrameEngine>(
        {room.szServerAddr, room.wServerPort}, [this](const RoomOutcome& outcome) { onFrameEngineCallBack(outcome); },
        &scene_);
    record.m_tabGameFrame = gameFrame_;
    gameFrame_->setScene(&scene_);
    gameFrame_->onInitData();
    gameFrame_->setKindInfo(record.nCurGameKind, record.m_tabEnterGame->_KindVersion);
    gameFrame_->setViewFrame(&scene_);
    // Both managers send through the room's session; the private tables' messages come back through its hook.
    PriRoom::getInstance().onResetGameFrame(gameFrame_);
    GameVideo::getInstance().onResetGameFrame(gameFrame_);
    otherCommands_ = gameFrame_->onOtherCommand.connect([](InputStream body) {
        if (PriFrame* session = PriRoom::getInstance().getNetFrame()) {
            session->onGameSocketEvent(body.getmain(), body.getsub(), body);
        }
    });
    // Last, since the replies to the logon need the scene, the view, the game kind and the hook
    // above to be set.
    gameFrame_->onLogonRoom();
}

// Resets the engine of the old session, then takes the whole way through onStartGame again, so
// each attempt gets a new session for the same room.
void RoomEntry::retryLogon() {
    if (gameFrame_) {
        gameFrame_->OnResetGameEngine();
    }
    onStartGame();
}

// A closed link only ends the current attempt, leaving the table on the screen for the countdown's
// next tick to try again. A failure is final: a table on the screen is told to exit, while in the
// lobby the cast gives null and only the wait goes away.
void RoomEntry::onFrameEngineCallBack(const RoomOutcome& outcome) {
    showToast(std::string(textOf(outcome)), 1);
    std::visit(Overloaded{[this](const SessionReady&) { scene_.dismissPopWait(); },
                          [this](const SessionClosed&) { scene_.reconnection().endAttempt(); },
                          [this](const SessionFailed&) {
                              scene_.dismissPopWait();
                              if (auto* game = dynamic_cast<RoomView*>(scene_.getCurrentLayer())) {
                                  game->onExitRoom();
                              }
                          }},
               outcome);
}

void RoomEntry::onEnterRoom() {
    if (gameFrame_) {
        // Names neither table nor chair.
        gameFrame_->SitDown(yl::INVALID_TABLE, yl::INVALID_CHAIR);
    }
}

void RoomEntry::onEnterTable() {
    if (login_.bPrivateRoom) {
        PriRoom::getInstance().m_nLoginAction = PriRoom::L_ACTION::ACT_ENTERTABLE;
    }
    // After a reconnection the table is still on the screen, so it receives the new session
    // instead of being opened a second time.
    if (scene_.getCurrentTag() == yl::SCENE_GAME) {
        handSessionTo(scene_.getCurrentLayer());
    } else {
        scene_.onChangeShowMode(yl::SCENE_GAME);
    }
}

void RoomEntry::onReQueryFailure(const std::string& text) {
    scene_.dismissPopWait();
    showToast(ExternalFun::getGameLanguage(text), 2);
    // Cleared so that the next ordinary logon is not handled as a private room or a match;
    // onEnterTable, for one, reads bPrivateRoom.
    login_.bPrivateRoom = false;
    login_.bPrivateGoldRoom = false;
    processState().bMatch = false;
    closeConnection();
    // The lobby hears a refusal while a new logon has yet to hand the table back, as when a private room that ended
    // meanwhile seats the player no more: the table on the screen has lost its link for good.
    if (scene_.getCurrentTag() == yl::SCENE_GAME) {
        scene_.onKeyBack();
    }
}

// An offline report with a locked server leads back to that room. Without one there is no seat to
// return to, so the wait ends and a table still on the screen is left. Other outcomes need nothing
// here.
void RoomEntry::onLogonCallBack(const LogonOutcome& outcome) {
    if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        toastSessionFailure(failed->text);
    } else if (std::holds_alternative<OfflineInfo>(outcome) && login_.tabAccountInfo.dwLockServerID != 0) {
        logonRoomByLockServerID();
    } else if (std::holds_alternative<OfflineInfo>(outcome)) {
        scene_.dismissPopWait();
        if (scene_.getCurrentTag() == yl::SCENE_GAME) {
            scene_.onKeyBack();
        }
    }
}

void RoomEntry::handSessionTo(Node* view) {
    if (gameFrame_) {
        gameFrame_->setViewFrame(view);
    }
}

// Closes the socket only. gameFrame_ stays set, so the delayed return in LogonLockServer still
// sees a session and holds back.
void RoomEntry::closeConnection() {
    if (gameFrame_) {
        gameFrame_->onCloseSocket();
    }
}

// Detaches the session from the scene but keeps it, unlike release.
void RoomEntry::leaveRoom() {
    closeConnection();
    if (gameFrame_) {
        gameFrame_->setScene(nullptr);
    }
}

void RoomEntry::release() {
    // The member is emptied first, so that anything run by the closure already finds no session
    // here, while the local pointer keeps the object alive until closeSessionById is done. A
    // second call does nothing.
    if (const auto session = std::exchange(gameFrame_, nullptr)) {
        session->setScene(nullptr);
        SessionManager::getInstance().closeSessionById(*session);
    }
}

} // namespace zandrel
