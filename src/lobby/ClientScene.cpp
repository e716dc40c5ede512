/*
 * Builds the lobby screen, watches over its login link and passes requests from the rest of the
 * lobby to the server. `ctor` lays out the layers and opens the query session; once the entry
 * transition ends, listening and the periodic link checks begin. Server requests mostly go through
 * `query`, which needs that session, and its outcomes come back to `queryResults_`. `exitPlaza`
 * undoes this through `windDown`, resets the user's data and hands over to the login scene.
 */
#include "lobby/ClientScene.h"

#include "account/GlobalUserItem.h"
#include "account/QueryQueueFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Log.h"
#include "engine/io/Encoding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/LobbyValues.h"
#include "foundation/SceneTags.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"
#include "lobby/UserRefresh.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/rooms/GamePackages.h"
#include "net/HttpUtils.h"
#include "net/SessionManager.h"
#include "platform/EventTrack.h"
#include "platform/MultiPlatform.h"
#include "platform/NativeFunctions.h"
#include "presentation/Modules.h"
#include "presentation/TouchFilter.h"
#include "table/GameVideo.h"
#include "table/privateroom/PriRoom.h"
#include "ui/ClosePopup.h"
#include "ui/QueryDialog.h"
#include "update/MultiUpdater.h"
#include "update/Version.h"

namespace zandrel {
namespace {

constexpr double entryFilterSeconds = 30;
constexpr double loginLinkInterval = 10;
constexpr double lotteryLinkInterval = 1;
constexpr float questionTextSize = 40;
constexpr int loggedOut = -1;
constexpr const char* webViewName = "webViewShopLayer";

} // namespace

// The scene's life

void ClientScene::ctor() {
    setName("ClientScene");
    EventTrack::endFunnel();
    // Put up for 30 s at the longest; `onEnterTransitionFinish` takes it down as its last step.
    ExternalFun::popupTouchFilter(entryFilterSeconds, true);
    buildLayers();
    RoomEntry::updateCurrentGame();

    queryFrame_ = SessionManager::getInstance().createLoginSession<QueryQueueFrame>(
        [this](const QueryOutcome& outcome) {
            // An outcome may still arrive while the scene is being left, and is then dropped.
            if (!isLeaving()) {
                queryResults_.onReport(outcome);
            }
        },
        this);
    login_.m_tabGameFrame.reset();
    native::setbackgroundcallback(
        whileAlive(this, [this](bool entering) { background_.onBackgroundCallBack(entering); }));

    // Must follow the creation of `queryFrame_`, as `query` drops a request that has no session.
    getFirstCharge();
    if (clientConfig().isOpenFriends) {
        openFriendManagers();
    }
    onChangeShowMode(yl::SCENE_PLAZA);
}

void ClientScene::openFriendManagers() {
    PriRoom& privateRooms = PriRoom::getInstance();
    GameVideo& replays = GameVideo::getInstance();
    // Both managers get their frame before they are told of the lobby, and both are handed the
    // session that `rooms_` shares.
    privateRooms.initFrame(*this);
    replays.initFrame(*this);
    privateRooms.onEnterPlaza(*this, rooms_.sharedSession());
    replays.onEnterPlaza(*this, rooms_.sharedSession());
    modules().create(lobbyservices::FriendClient, this);
}

void ClientScene::buildLayers() {
    auto* background = add<Sprite>(clientConfig().MODE_SHENHE ? "public/beijingGP.png" : "public/beijing.png");
    background->setAnchor({0, 0});
    background->setFit(Fit::Cover);
    sceneLayer_ = add<ClientSceneLayer>(*this, login_);
    scenePopLayer_ = add<PopupStack>();

    const auto fillScreen = [this, background] {
        for (Node* node : std::initializer_list<Node*>{this, background, sceneLayer_, scenePopLayer_}) {
            node->setSize(stage().visibleSize());
        }
    };
    // Sizes everything once now; the connection below repeats it whenever the stage is resized.
    fillScreen();
    own(stage().onResize.connect(fillScreen));
}

void ClientScene::onEnterTransitionFinish() {
    // `exitPlaza` may have run while the scene was still being built, and then it leaves the
    // change of scene to this place.
    if (isLeaving()) {
        app().enterSceneEx(scenes::LogonScene.name);
        return;
    }
    router_.registerNotifyList();
    router_.listen();
    rooms_.LogonLockServer();
    every(loginLinkInterval, [this] { checkLoginLink(); });
    every(lotteryLinkInterval, [this] { lottery_.checkLink(); });
    ExternalFun::dismissTouchFilter();
}

void ClientScene::checkLoginLink() {
    // The login link is left alone while a game is entered. Otherwise a missing link is asked for
    // again every 10 s until it stands.
    if (login_.bEnterGame) {
        return;
    }
    if (!SessionManager::getInstance().heartbeat().HaveLoginConnect()) {
        query(&QueryQueueFrame::init);
    } else {
        // Another session may have made the link anew, while the standing session has had nothing to say on it.
        queryResults_.onLinkUp();
    }
}

void ClientScene::exitPlaza(bool /*keepData*/, bool loggedInElsewhere) {
    if (isLeaving()) {
        return;
    }
    // Before the login scene is built, which must not start out on a connection that is about to close.
    windDown();
    GlobalUserItem& record = user();
    record.onChangeAutoLogon(false);
    SavedLogin::setLoginType(loggedOut);
    layers().setKeyboardEnabled(false);
    if (clientConfig().isOpenFriends) {
        PriRoom::getInstance().onExitPlaza();
        GameVideo::getInstance().onExitPlaza();
    }
    PriRoom::getInstance().reSet();
    GameVideo::getInstance().reSet();
    record.stopBG();
    // The reset comes before the load, whose values it could otherwise wipe. The flag below is set
    // after both, so that neither can overwrite it.
    record.reSetData();
    record.LoadData();
    record.isLoginOtherPlace = loggedInElsewhere;
    // While this scene is still being built it would itself replace the login scene, so then its entry goes there.
    if (isRunning()) {
        app().enterSceneEx(scenes::LogonScene.name);
    }
}

void ClientScene::windDown() {
    // Listening and timers stop first, so that no event or link check starts a request on the
    // session about to close.
    router_.stopListening();
    unscheduleAll();
    // The member is emptied before the session closes, so a request made meanwhile or later finds
    // none and is dropped by `query`.
    if (const auto session = std::exchange(queryFrame_, nullptr)) {
        SessionManager::getInstance().closeSessionById(*session);
    }
    rooms_.release();
    lottery_.release();
}

void ClientScene::onExit() {
    HttpUtils::getInstance().unDispose();
}

// Layers

PlazaLayer* ClientScene::mainLayer() const {
    return layers().childByTag<PlazaLayer>(yl::SCENE_PLAZA);
}

// Runs `enter` before returning when the package is current. Otherwise, also for a game that is
// not listed, it tries an update, and `enter` waits until that is done. `Refused` means that the
// update was not accepted.
PriRoomScene::GameFiles ClientScene::whenGameCurrent(int kindId, std::function<void()> enter) {
    const GameEntry* game = app().findGame(kindId);
    if (game && packageState(*game) == PackageState::Current) {
        enter();
        return GameFiles::Current;
    }
    const auto afterUpdate = [this, enter = std::move(enter)] {
        showPopWait();
        enter();
    };
    return singleGameUpdate(kindId, afterUpdate) ? GameFiles::Updating : GameFiles::Refused;
}

const GameEntry* ClientScene::getGameInfo(int kindId) const {
    return app().findGame(kindId);
}

std::optional<std::int64_t> ClientScene::storedResVersion(int kindId) const {
    // The version is looked up under the kind that `packageKind` gives, not under the game's own.
    const auto stored = app().getVersionMgr().getResVersion(packageKind(kindId));
    return stored ? std::optional<std::int64_t>(*stored) : std::nullopt;
}

bool ClientScene::updateGameForReplay(int kindId, std::function<void(bool updated)> done) {
    // `done` is given nothing but true; whether the update was accepted shows in the return value.
    return singleGameUpdate(kindId, [done = std::move(done)] { done(true); });
}

void ClientScene::updateEnterGameInfo(const GameEntry& game) {
    login_.m_tabEnterGame = EnterGame{game};
}

void ClientScene::showQueryDialog(const std::string& text, std::function<void()> confirmed) {
    popups().addPopLayer(create<QueryDialog>(text, [confirmed = std::move(confirmed)](bool yes) {
        // A no ends here without a call, unlike in `ask`, which hands its callback to the dialog
        // as it is.
        if (yes && confirmed) {
            confirmed();
        }
    }));
}

// This build has no chooser of share targets: the one offered is taken.
void ClientScene::offerShareTargets(int targets, std::function<void(int target)> chosen) {
    if (chosen) {
        chosen(targets);
    }
}

void ClientScene::onKeyBack() {
    // The main layer has nothing behind it, so there the player is asked about quitting.
    if (mainLayer()) {
        openers_.popQuitDialog();
    } else {
        onChangeShowMode();
    }
}

void ClientScene::onChangeShowModeEnd(std::optional<yl::SceneTag> lastTag) {
    // After a game the reward waits for the balance query, whose callback opens it. The notify
    // list is registered again, as on entering the scene.
    if (lastTag == yl::SCENE_GAME) {
        queryUserScoreInfo([this] { openers_.popReward(); });
        login_.nCurGameKind = 0;
        router_.registerNotifyList();
    }
    getUserInfo();
}

void ClientScene::dismissPopWait() {
    waitSlot_.release();
    reconnection_.reset();
}

void ClientScene::ask(std::string textKey, std::function<void(bool)> onAnswer) {
    add<QueryDialog>(std::move(textKey), std::move(onAnswer), questionTextSize)->setCanTouchOutside(false);
}

void ClientScene::addWebViewLayer(std::shared_ptr<Node> layer) {
    if (!sceneShopLayer_) {
        sceneShopLayer_ = add<Node>();
        sceneShopLayer_->setSize({yl::HEIGHT, yl::WIDTH});
    }
    // The holder is made even when there is no page, and a page that is already shown then stays.
    if (!layer) {
        log::warn("there is no web view to show");
        return;
    }
    // The old page goes first, so that a single one bears the name by which `closeWebViewLayer`
    // finds it.
    sceneShopLayer_->removeChildByName(webViewName);
    layer->setName(webViewName);
    sceneShopLayer_->addChild(std::move(layer));
}

void ClientScene::closeWebViewLayer() {
    // With no page open nothing happens, so `BackgroundWatch` can call this on a return without
    // asking first.
    if (Node* page = sceneShopLayer_ ? sceneShopLayer_->childByName(webViewName) : nullptr) {
        closePopup(page);
        sceneShopLayer_->removeFromParent();
    }
}

// What only the main layer shows

void ClientScene::popMessageLayer() {
    if (PlazaLayer* plaza = mainLayer()) {
        plaza->popMessageLayer();
    }
}

void ClientScene::popBankLayer() {
    if (PlazaLayer* plaza = mainLayer()) {
        plaza->popBankLayer();
    }
}

void ClientScene::popAssistLayer() {
    if (PlazaLayer* plaza = mainLayer()) {
        plaza->popAssistLayer();
    }
}

bool ClientScene::openVerifyPhone() {
    // Also false when the main layer is not shown, since then nothing can be opened.
    return mainLayer() && mainLayer()->openVerifyPhone();
}

void ClientScene::hideVefiryPhoneBtn() {
    if (PlazaLayer* plaza = mainLayer()) {
        plaza->hideVefiryPhoneBtn();
    }
}

bool ClientScene::openVerifyFacebook() {
    return mainLayer() && mainLayer()->openVerifyFacebook();
}

void ClientScene::playJinbiAnima(Money amount, RewardAnimation type) {
    if (PlazaLayer* plaza = mainLayer()) {
        plaza->popJinbiAnimaLayer(amount, type);
    }
}

void ClientScene::onReloadRecordList(bool keepFrame) {
    if (!keepFrame) {
        dismissPopWait();
        PriRoom::getInstance().setViewFrame(nullptr);
    }
}

// Games

const GameEntry* ClientScene::getEnterGameInfo() const {
    // Null while no game is chosen. The pointer leads to the stored entry and not to a copy, so it
    // should not be kept across `updateEnterGameInfo`.
    return login_.m_tabEnterGame ? &*login_.m_tabEnterGame : nullptr;
}

void ClientScene::updateGameVersion(const std::vector<GameEntry>& games) {
    for (const GameEntry& game : games) {
        // Games that the app does not list are passed over. For the others an absent server
        // version replaces the old one too.
        if (GameEntry* listed = app().findGame(game._KindID)) {
            listed->_ServerResVersion = game._ServerResVersion;
        }
    }
}

void ClientScene::updateDownUrl(std::string url) {
    app()._serverConfig.set("downurl", std::move(url));
}

// Requests

void ClientScene::ConnectShopAssist(bool agent) {
    constexpr std::size_t numberField = 1;
    constexpr std::size_t serviceFlagField = 3;
    constexpr std::size_t fieldCount = 6;
    const auto fields = appdf::split(processState().tabServiceCache, ';');
    // The cached text needs at least six fields and a flag that fits the kind asked for:
    // `a;123;b;0;c;d` opens the page with `?phone=123` for an agent and does nothing otherwise.
    if (fields.size() >= fieldCount && fields[serviceFlagField] == (agent ? "0" : "1") &&
        !fields[numberField].empty()) {
        MultiPlatform::getInstance().openBrowser(settings().clickToChatUrl +
                                                 "?phone=" + percentEncode(fields[numberField]));
    }
}

void ClientScene::queryUserScoreInfo(std::function<void()> callback) {
    requestWealth(*this, std::move(callback));
}

void ClientScene::getUserInfo() {
    requestUserInfo(*this);
}

// Takes a member function of the session and calls it with the arguments. Without a session the
// request is dropped and the caller is not told, which covers calls made after `windDown`.
template <typename Operation, typename... Args>
void ClientScene::query(Operation operation, Args&&... args) {
    if (const auto session = queryFrame_) {
        std::invoke(operation, *session, std::forward<Args>(args)...);
    }
}

void ClientScene::GetUserType() {
    query(&QueryQueueFrame::onGetUserType);
}

void ClientScene::QueryBaseEnsure() {
    query(&QueryQueueFrame::onQueryBaseEnsure);
}

void ClientScene::TakeBaseEnsure() {
    query(&QueryQueueFrame::onTakeBaseEnsure);
}

void ClientScene::getBonus(std::uint32_t bonusId, int goldType) {
    query(&QueryQueueFrame::onGetBonus, bonusId, static_cast<std::uint32_t>(goldType));
}

void ClientScene::getSVIPBonus(int gift) {
    // The value is passed on in 16 bits, so `gift` must lie between 0 and 65535; 65537 would
    // arrive as 1. The same holds for `taskId` in `onTaskPerform`.
    query(&QueryQueueFrame::onGetSVIPBonus, static_cast<std::uint16_t>(gift));
}

void ClientScene::onTaskPerform(int taskId) {
    query(&QueryQueueFrame::onTaskPerform, static_cast<std::uint16_t>(taskId));
}

void ClientScene::getFirstCharge() {
    query(&QueryQueueFrame::onGetFirstCharge);
}

void ClientScene::claimFirstCharge() {
    query(&QueryQueueFrame::onClaimFirstCharge);
}

void ClientScene::Redeem(std::string code) {
    query(&QueryQueueFrame::onRedeem, std::move(code));
}

void ClientScene::queryScoreNotify() {
    query(&QueryQueueFrame::onQueryScoreNotify);
}

void ClientScene::queryWatchADPaize(std::uint8_t channel) {
    query(&QueryQueueFrame::onGetWatchADPrize, channel);
}

void ClientScene::SendFCMToken(std::string token) {
    query(&QueryQueueFrame::OnSendFCMToken, std::move(token));
}

void ClientScene::SendADID(std::string advertisingId) {
    query(&QueryQueueFrame::OnSendADID, std::move(advertisingId));
}

} // namespace zandrel
