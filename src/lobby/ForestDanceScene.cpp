/*
 * Runs a single game without the lobby's layer stack, on a session that was put in a shared slot
 * beforehand. Once the scene has been entered it logs the session on to the room; the session's
 * callback then brings up the package's room list, if there is one, and entering a table builds
 * the game layer and makes it the session's view. One wait overlay covers the gaps between these
 * steps. Leaving disconnects the session and returns to the lobby scene.
 */
#include "lobby/ForestDanceScene.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "foundation/AppContext.h"
#include "foundation/SceneTags.h"
#include "platform/NativeFunctions.h"
#include "presentation/Modules.h"
#include "presentation/Toast.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "table/privateroom/PriRoom.h"
#include "ui/ClientPopWait.h"

#include <climits>

namespace zandrel {
namespace {

constexpr double toastSeconds = 1;
constexpr int failedCode = -1;

struct SingleGame {
    std::shared_ptr<GameFrameEngine> session;
};

/// A game package's room list, which takes over once the room has been entered: true when it waits for a seat.
using RoomListModule = Module<Node, GameFrameEngine*>;

} // namespace

// Returns the slot by reference, so a caller can store the session through it. That must happen
// before the scene is made, since its ctor throws on an empty slot.
std::shared_ptr<GameFrameEngine>& singleGameFrameEngine() {
    return runtime().obtain<SingleGame>().session;
}

void ForestDanceScene::ctor() {
    session_ = singleGameFrameEngine();
    if (!session_) {
        throw std::logic_error("the single-game scene was entered without a game session");
    }
    session_->setScene(this);
    session_->setViewFrame(this);
    session_->setCallBack([this](const RoomOutcome& outcome) {
        std::visit(Overloaded{[this](const SessionFailed& failed) { onRoomCallBack(failedCode, failed.text); },
                              [this](const SessionReady&) { onEnterRoom(); },
                              [this](const SessionClosed& closed) { onRoomCallBack(0, closed.text); }},
                   outcome);
    });
    PriRoom::getInstance().onEnterPlaza(*this, session_);
}

void ForestDanceScene::onEnterTransitionFinish() {
    onStartGame();
    native::setbackgroundcallback(whileAlive(this, [this](bool foreground) { onBackgroundCallBack(foreground); }));
}

void ForestDanceScene::onRoomCallBack(int code, const std::string& message) {
    if (!message.empty()) {
        showToast(message, toastSeconds);
    }
    // A failed session arrives with -1 and takes the wait overlay down. A closed one arrives with
    // 0: its text shows for a second, but the overlay stays.
    if (code == failedCode) {
        dismissPopWait();
    }
}

// The pointer leads into the login state, so it is good only until m_tabEnterGame is changed or
// cleared.
const GameEntry* ForestDanceScene::getEnterGameInfo() const {
    const auto& entered = loginState().m_tabEnterGame;
    return entered ? &*entered : nullptr;
}

// Serves the first logon and the one after a return from the background. Hence the full reset: the
// view goes back from a table to this scene, and the old socket is closed before the new logon.
void ForestDanceScene::onStartGame() {
    const GameEntry* game = getEnterGameInfo();
    if (!game) {
        return;
    }
    showPopWait();
    session_->onInitData();
    session_->setKindInfo(loginState().nCurGameKind, game->_KindVersion);
    session_->setViewFrame(this);
    session_->onCloseSocket();
    session_->onLogonRoom();
}

void ForestDanceScene::onEnterRoom() {
    dismissPopWait();
    const GameEntry* game = getEnterGameInfo();
    if (!game) {
        return;
    }
    // Only a room list that the package has registered can take over: nothing downloaded is run.
    const std::string roomListName = game->_KindName + "GameRoomListLayer";
    const RoomListModule roomList{roomListName};
    if (modules().has(roomList)) {
        if (auto layer = modules().create(roomList, session_.get())) {
            addChild(layer);
            // The overlay dismissed above comes back over the room list and stays until
            // onEnterTable, a failure or a move to the background removes it.
            showPopWait();
        }
    }
}

void ForestDanceScene::onEnterTable() {
    const GameEntry* game = getEnterGameInfo();
    if (!game) {
        return;
    }
    dismissPopWait();
    // A second call, as after a reconnection, keeps the existing layer and only makes it the
    // session's view again, which onStartGame had taken from it.
    if (!gameLayer_) {
        if (auto layer = modules().create(GameModule{game->_KindName}, session_.get(), this)) {
            layer->setKeyListener([this, weak = Weak<GameModel>(layer.get())](Key key) {
                // While the wait overlay is up, Back is consumed without effect; other keys are
                // declined in either case.
                if (key != Key::Back || popWait_) {
                    return key == Key::Back;
                }
                if (!weak || !weak->onKeyBack()) {
                    onKeyBack();
                }
                return true;
            });
            gameLayer_ = layer.get();
            addChild(layer);
        }
    }
    if (gameLayer_) {
        session_->setViewFrame(gameLayer_.get());
    }
}

// With bAutoConnect set, an open link is cut on the way out and a missing one is rebuilt on
// return. Without it the link is left alone both ways, and only the overlay goes.
void ForestDanceScene::onBackgroundCallBack(bool foreground) {
    const bool autoConnect = loginState().bAutoConnect;
    if (!foreground) {
        // Whoever opened the link, it must not stay up in the background.
        if (session_->isSocketServer() && autoConnect) {
            session_->disconnectSession();
        }
        dismissPopWait();
    } else if (!session_->isSocketServer() && autoConnect) {
        session_->OnResetGameEngine();
        onStartGame();
    }
}

void ForestDanceScene::showPopWait(bool transparent) {
    // One overlay at a time: a further request changes nothing, even if it asks for the other
    // transparency.
    if (popWait_) {
        return;
    }
    auto overlay = create<PopWait>(transparent);
    popWait_ = overlay->show(*this);
    if (popWait_) {
        popWait_->setZOrder(INT_MAX);
    }
}

void ForestDanceScene::dismissPopWait() {
    // The member is emptied before the overlay is dismissed, so a showPopWait during the dismissal
    // would already find the place free.
    if (const auto overlay = std::exchange(popWait_, {})) {
        overlay->dismiss();
    }
}

void ForestDanceScene::exitPlaza(bool /*keepData*/, bool /*loggedInElsewhere*/) {
    onKeyBack();
}

void ForestDanceScene::onReQueryFailure(int /*code*/, const std::string& text) {
    dismissPopWait();
    showToast(text, toastSeconds);
}

// A room list does not count: there is no tag until the table's layer exists.
std::optional<yl::SceneTag> ForestDanceScene::getCurrentTag() const {
    return gameLayer_ ? std::optional(yl::SCENE_GAME) : std::nullopt;
}

Node* ForestDanceScene::getCurrentLayer() const {
    return gameLayer_.get();
}

void ForestDanceScene::onKeyBack() {
    session_->disconnectSession();
    app().enterSceneEx(scenes::ClientScene.name);
}

} // namespace zandrel
