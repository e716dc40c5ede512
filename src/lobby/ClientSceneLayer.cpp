/*
 * Keeps one full-screen layer matched to the top of a stack of scene tags, and passes the back key
 * down from wait slot to scene. A switch changes the stack first, then removes the old layer,
 * closes the pop-ups and builds the layer for the new top. Building also moves the connection, the
 * private-room manager and the replay manager into the state that layer needs, steered by flags in
 * the shared login state. The layer joins the scene only after that, and a build that yields none
 * ends in a logout.
 */
#include "lobby/ClientSceneLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/SceneTags.h"
#include "lobby/ClientScene.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/rooms/RoomLayer.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "presentation/Modules.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "presentation/TouchFilter.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "table/GameVideo.h"
#include "table/VideoControls.h"
#include "table/privateroom/PriRoom.h"

namespace zandrel {
namespace {

/// Null when the game is not part of this program or its package is damaged.
std::shared_ptr<GameModel> loadGameLayer(const GameEntry& game, GameFrameEngine* session, Node& scene) {
    // Without a session nothing is created, and an exception becomes a warning and null, so
    // buildGame has a single failure to check for.
    try {
        return session ? modules().create(GameModule{game._KindName}, session, &scene) : nullptr;
    } catch (const std::exception& error) {
        log::warn("the game {} cannot be loaded: {}", game._KindName, error.what());
        return nullptr;
    }
}

} // namespace

void ClientSceneLayer::ctor() {
    setKeyListener([this](Key key) {
        // Back is turned down too while the keyboard is disabled. Once onBackKey has run the
        // answer is true, whoever reacted to the press.
        if (key != Key::Back || !keyboardEnabled_) {
            return false;
        }
        onBackKey();
        return true;
    });
}

// One press does one thing: a held wait slot swallows it, else a pop-up closes, else the current
// layer is asked, and the scene acts only when that layer declines.
void ClientSceneLayer::onBackKey() {
    if (scene_.waitSlot().isHeld() || scene_.removePop()) {
        return;
    }
    auto* game = dynamic_cast<GameModel*>(getCurrentLayer());
    auto* screen = dynamic_cast<TransitionLayer*>(getCurrentLayer());
    if (!(game && game->onKeyBack()) && !(screen && screen->onKeyBack())) {
        scene_.onKeyBack();
    }
}

std::optional<yl::SceneTag> ClientSceneLayer::getCurrentTag() const {
    return sceneRecord_.empty() ? std::nullopt : std::optional(sceneRecord_.back());
}

// During a switch the stack already names the new layer while its node is added later, so this can
// be null although the stack is not empty.
Node* ClientSceneLayer::getCurrentLayer() const {
    return sceneRecord_.empty() ? nullptr : childByTag(sceneRecord_.back());
}

void ClientSceneLayer::onChangeShowMode(std::optional<yl::SceneTag> tag) {
    // What closes during a switch may ask to leave the game that is already being left.
    if (switching_) {
        return;
    }
    const auto lastTag = getCurrentTag();
    // An empty stack counts as the lobby. Going back from either logs out, which also keeps the
    // pop below from running on an empty stack.
    if (!tag && lastTag.value_or(yl::SCENE_PLAZA) == yl::SCENE_PLAZA) {
        scene_.exitPlaza();
        return;
    }
    ExternalFun::popupTouchFilter();
    if (tag) {
        sceneRecord_.push_back(*tag);
    } else {
        sceneRecord_.pop_back();
    }

    std::shared_ptr<Node> layer;
    switching_ = true;
    // The old layer goes by the tag read before the stack changed. The new layer is assigned in
    // the last step, so if an earlier one breaks off it is still null and the logout below
    // follows.
    guarded("layer switch", [&] {
        if (lastTag) {
            removeLayer(*lastTag);
        }
        scene_.popups().removeAllPop();
        layer = buildTopLayer();
    });
    switching_ = false;
    if (!layer) {
        scene_.exitPlaza();
        return;
    }

    // Read from the stack and not from the argument: a step back has no argument, and abandonGame
    // may have replaced the stack. Pushing SCENE_GAME with a package that fails to load arrives
    // here with SCENE_PLAZA, so no session is handed over and bEnterGame becomes false.
    const yl::SceneTag shown = sceneRecord_.back();
    layer->setTag(shown);
    addChild(layer);
    ExternalFun::dismissTouchFilter();
    if (shown == yl::SCENE_GAME) {
        scene_.rooms().handSessionTo(layer.get());
    }
    login_.bEnterGame = shown == yl::SCENE_GAME;
    scene_.onChangeShowModeEnd(lastTag);
}

void ClientSceneLayer::removeLayer(yl::SceneTag tag) {
    Node* layer = childByTag(tag);
    if (!layer) {
        return;
    }
    // Both managers lose their view and the room is left while the table is still in the tree; its
    // removal comes last.
    if (tag == yl::SCENE_GAME) {
        PriRoom::getInstance().setViewFrame(nullptr);
        GameVideo::getInstance().setViewFrame(nullptr);
        // Whatever screen comes next, a replay that is left must not make the next real game one.
        if (login_.bVideo) {
            GameVideo::getInstance().exitGame();
        }
        scene_.rooms().leaveRoom();
    }
    layer->removeFromParent();
}

std::shared_ptr<Node> ClientSceneLayer::buildTopLayer() {
    if (sceneRecord_.empty()) {
        return nullptr;
    }
    switch (const yl::SceneTag tag = sceneRecord_.back()) {
    case yl::SCENE_PLAZA: return buildPlaza();
    case yl::SCENE_GAME: return buildGame();
    case yl::SCENE_ROOMLIST: return create<RoomLayer>(scene_.plazaHost());
    case yl::SCENE_CLUB: return buildClub();
    // A tag without a case of its own is built from the module registered for it, which is given
    // the scene itself and not the plaza host.
    default: return modules().create(layerOfTag(tag), &scene_);
    }
}

// Null under MODE_SHENHE, which makes the switch log out. Otherwise the calls here run before the
// plaza is in the tree, so getCurrentLayer does not find it yet.
std::shared_ptr<Node> ClientSceneLayer::buildPlaza() {
    if (clientConfig().MODE_SHENHE) {
        return nullptr;
    }
    auto plaza = create<PlazaLayer>(scene_.plazaHost());
    scene_.queryResults().noteMainLayerShown();
    scene_.GetUserType();
    SessionManager::getInstance().onChangeScene(yl::SCENE_PLAZA);
    PriRoom::getInstance().exitGame();
    // With the friend features open the lobby ends every replay; a replay's marks would otherwise turn the next real
    // game into a replay.
    if (clientConfig().isOpenFriends || login_.bVideo) {
        GameVideo::getInstance().exitGame();
    }
    ExternalFun::playPlazzBackgroudAudio();
    return plaza;
}

std::shared_ptr<Node> ClientSceneLayer::buildClub() {
    // Back from a club's table the login connection serves the lobby again.
    SessionManager::getInstance().onChangeScene(yl::SCENE_PLAZA);
    PriRoom::getInstance().exitGame();
    return modules().create(layerOfTag(yl::SCENE_CLUB), &scene_);
}

std::shared_ptr<Node> ClientSceneLayer::buildGame() {
    const GameEntry* game = scene_.getEnterGameInfo();
    if (!game) {
        log::warn("no game is being entered");
        return nullptr;
    }
    // The connection changes over before the package is loaded, so a failed load has to bring it
    // back, which abandonGame does.
    SessionManager::getInstance().onChangeScene(yl::SCENE_GAME);
    const auto layer = loadGameLayer(*game, scene_.rooms().session(), scene_);
    if (!layer) {
        return abandonGame();
    }
    EventClientTrack::record(ClientPoint::ROOMLAYER_SELECT_GAME_SUCCESS, game->_KindName);
    // The managers are entered only now because they take the finished layer by reference.
    if (login_.bPrivateRoom) {
        PriRoom::getInstance().enterGame(*layer, &scene_);
    }
    if (login_.bVideo) {
        enterReplay(*layer);
    }
    return layer;
}

// The recorded players take their seats, and the playback controls go over the table.
void ClientSceneLayer::enterReplay(GameModel& layer) {
    GameVideo& replays = GameVideo::getInstance();
    replays.enterGame(layer, login_.dwVideoUserID);
    GameFrameEngine& session = layer.gameFrame();
    constexpr int defaultMask = 120;
    // A game that supplies a layout replaces this one whole; no fields are merged. Otherwise the
    // controls sit at 667, 100 with a mask opacity of 120 and as many chairs as the session has.
    const auto config = layer.getVideoLayerConfig().value_or(GameModel::VideoLayerConfig{
        .pos = {667, 100}, .wChairCount = session.GetChairCount(), .maskOpacity = defaultMask});
    for (const auto& [id, user] : session.users().all()) {
        layer.onEventUserEnter(1, user.wChairID, user);
    }
    PriRoom& privateRooms = PriRoom::getInstance();
    // Two conditions: the recording itself was a private game, and the current game kind has
    // private rooms open. Without both the replay runs with no room overlay from here.
    if (replays.gameInfo().bPrivateGame && privateRooms.isCurrentGameOpenPri(login_.nCurGameKind)) {
        privateRooms.enterGame(layer, &scene_);
        // The overlay shows the recorded room at once, not the blank room it is made with.
        if (auto* overlay = dynamic_cast<PriOverlay*>(privateRooms.priView())) {
            overlay->onRefreshInfo();
        }
    }
    layer.addVideoControlLayer(modules().create(replaymodules::VideoPlayControlLayer, config, &layer, &scene_));
}

// Runs inside a switch, where onChangeShowMode returns at once, so it rewrites the stack itself
// and returns the plaza as the layer to be added.
std::shared_ptr<Node> ClientSceneLayer::abandonGame() {
    scene_.rooms().leaveRoom();
    // The session goes on to ask for the table's state, which opens the connection once more.
    after(0, [] { SessionManager::getInstance().onChangePlazaScene(); });
    scene_.dismissPopWait();
    showToast(tr("game_load_failed"), 3);
    // The steps in between are dropped as well: plaza, room list, game becomes plaza alone, and
    // the next step back logs out.
    sceneRecord_ = {yl::SCENE_PLAZA};
    return buildPlaza();
}

} // namespace zandrel
