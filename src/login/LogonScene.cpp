#include "login/LogonScene.h"

#include "account/GlobalUserItem.h"
#include "account/LoginDataManager.h"
#include "account/LogonFrame.h"
#include "account/Offers.h"
#include "account/SavedLogin.h"
#include "account/SystemConfig.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "foundation/AppContext.h"
#include "foundation/Generators.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/Sharing.h"
#include "foundation/WebRequest.h"
#include "login/InstallSource.h"
#include "login/LoginTracking.h"
#include "login/LogonLayer.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "platform/MachineId.h"
#include "platform/MultiPlatform.h"
#include "platform/NativeFunctions.h"
#include "presentation/Modules.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "presentation/TouchFilter.h"
#include "ui/ClientPopWait.h"
#include "ui/QueryDialog.h"

namespace zandrel {
namespace {

constexpr int loginDataKind = 101;
constexpr int laterLoginDataKind = 102;

using Mode = PendingLogin::Mode;

constexpr double touchFilterSeconds = 30;
constexpr std::size_t guestPasswordLength = 16;
constexpr double facebookWatchdogSeconds = 15;
constexpr int facebookWatchdogTag = 1;
constexpr int retryMaxCount = 3;
constexpr double retryDelaySeconds = 0.5;
constexpr double fullDiskToastSeconds = 4;

void toastNetworkError() {
    showToast("LogonScene" + tr("network_error5"), 1);
}

/// The tracker's number for the status of a Facebook answer.
int facebookResult(std::string_view status) {
    constexpr std::array<std::string_view, 4> statuses{"success", "failure", "cancel", "error"};
    const auto* found = std::ranges::find(statuses, status);
    return found == statuses.end() ? 0 : static_cast<int>(found - statuses.begin()) + 1;
}

} // namespace

// The scene's life

void LogonScene::ctor() {
    ExternalFun::popupTouchFilter(touchFilterSeconds, true);
    logonFrame_ = SessionManager::getInstance().createLoginSession<LogonFrame>(
        [this](const LogonOutcome& outcome) { onLogonCallBack(outcome); }, this);
    addBackground();
    user().LoadData();
    ExternalFun::playPlazzBackgroudAudio();
    installSource::BindUpClassId();
    native::setbackgroundcallback(whileAlive(this, [this](bool bEnter) { onBackgroundCallBack(bEnter); }));
    processState().Gaid = MultiPlatform::getInstance().getGAID();
    user().GetAFUuid();
}

void LogonScene::onEnterTransitionFinish() {
    httpListener_ = events().listen(loginHttpEvent, [this](const LoginHttpEvent& event) { onHttpReceiveEvent(event); });
    const bool inReview = clientConfig().MODE_SHENHE;
    showBackground(!inReview);
    dismissPopWait();
    if (!inReview) {
        logonLayer_ = add<LogonLayer>(*this, !processState().bClickExitLobby);
    }
    if (announceMaintenance()) {
        return;
    }
    announceLoginElsewhere();
    announceFullDisk();
    announceLostSettings();
    if (logonLayer_) {
        logonLayer_->AutoLogin();
    }
    LoginDataManager_getInstance().getLoginData(*this);
    ExternalFun::dismissTouchFilter();
}

/// The connection stays open for the lobby.
void LogonScene::onExitTransitionStart() {
    logonFrame_->onClean();
    logonFrame_->unsubscribe();
}

void LogonScene::addBackground() {
    background_ = add<Sprite>();
    background_->setName("BG");
    background_->setAnchor({0, 0});
    background_->setFit(Fit::Cover);
    showBackground(store().getBool("CashMode", !clientConfig().MODE_SHENHE));

    const auto fillScreen = [this] {
        setSize(stage().visibleSize());
        background_->setSize(size());
    };
    fillScreen();
    own(stage().onResize.connect(fillScreen));
}

void LogonScene::showBackground(bool cashMode) {
    const auto updated = (Path(files().writablePath()) / "baseupdate/base/res/background.jpg").string();
    if (auto picture = pictures().find(updated)) {
        background_->setPicture(std::move(picture), updated);
    } else {
        background_->setPicture(cashMode ? "base/res/background.jpg" : "base/res/backgroundGP.png");
    }
}

bool LogonScene::announceMaintenance() {
    const auto& config = app()._serverConfig;
    const auto message = config["msg"].text();
    if (config["is_maintenance"].integer() != 1 || !message) {
        return false;
    }
    add<QueryDialog>(*message, [](bool) { runtime().quit(); })->setCanTouchOutside(false);
    return true;
}

void LogonScene::announceLoginElsewhere() {
    if (std::exchange(processState().isLoginOtherPlace, false)) {
        constexpr float textSize = 50;
        add<QueryDialog>("Your account is logged in elsewhere.", nullptr, textSize, QueryDialog::QUERY_SURE)
            ->setCanTouchOutside(false);
    }
}

void LogonScene::announceFullDisk() {
    if (!store().canSave()) {
        showToast(tr("login_disk_full"), fullDiskToastSeconds);
    }
}

void LogonScene::announceLostSettings() {
    if (store().takeStartedAfresh()) {
        // The device's identity, by which the server knows a guest, was in the store, and so was the saved login.
        log::warn("the saved settings were lost: no login is saved, and a guest logs in as a new player");
        showToast(tr("login_store_damaged"), fullDiskToastSeconds);
    }
}

void LogonScene::onBackgroundCallBack(bool bEnter) {
    auto& sessions = SessionManager::getInstance();
    inBackground_ = !bEnter;
    if (inBackground_) {
        EventClientTrack::record(ClientPoint::LOGIN_SWITH_BACKGROUND);
        sessions.onEnterBackground();
        return;
    }
    sessions.onBackgroundTurnBack();
    sessions.onChangePlazaScene();
    EventClientTrack::record(ClientPoint::LOGIN_SWITH_BACKGROUND_ENTERLOGON);
    EventClientTrack::record(ClientPoint::LOGIN_SWITH_BACKGROUND_TIME);
}

void LogonScene::showPopWait(std::optional<double> time, bool isNoTimeout) {
    if (popWait_) {
        return;
    }
    if (time) {
        PopWait::setTimeOut(*time);
    }
    const auto overlay = create<PopWait>();
    popWait_ = isNoTimeout ? overlay->showWithNoTimeout(*this) : overlay->show(*this);
}

void LogonScene::dismissPopWait() {
    if (const auto overlay = std::exchange(popWait_, {})) {
        overlay->dismiss();
    }
}

// Requests

void LogonScene::onVisitor() {
    // The server knows a guest by the machine id alone. One that the next start would not find again would make a
    // new account at every start, and leave a saved guest that the disk cannot show unreachable.
    if (!isMachineIdKept()) {
        log::warn("no guest logs in: the device's identity cannot be saved");
        showToast(tr("login_disk_full_guest"), fullDiskToastSeconds);
        restoreOptions(true);
        return;
    }
    const auto& saved = savedLogin().szSavePassword;
    pending_ = {.mode = Mode::Guest,
                .password = saved.empty() ? ExternalFun::random_alphabet(guestPasswordLength) : saved};
    showPopWait();
    logonFrame_->onLogonByVisitor(pending_.password);
    noteRequestMade();
}

void LogonScene::onAccountLogon(const std::string& szAccount, const std::string& szPassword,
                                const std::string& szVerif) {
    pending_ = {Mode::Phone, szAccount, szPassword};
    showPopWait();
    logonFrame_->onLogonByAccount(szAccount, szPassword, szVerif);
    noteRequestMade();
}

void LogonScene::onRegisterPhone(const std::string& szAccount, const std::string& szVerif,
                                 const std::string& strPassword) {
    pending_ = {Mode::Phone, szAccount, strPassword};
    showPopWait();
    logonFrame_->onRegisterPhone(szAccount, strPassword, szVerif);
}

void LogonScene::thirdPartyLogin(yl::ThirdParty plat) {
    runAction(act::after(facebookWatchdogSeconds, [this] { onFacebookTimeOut(); }), facebookWatchdogTag);
    MultiPlatform::getInstance().FacebookLogin(
        whileAlive(this, [this, plat](const std::string& answer) { onFacebookAnswer(plat, answer); }));
}

void LogonScene::quickThirdPartyLogin(const ThirdPartyData& thirdData) {
    pending_ = {.mode = Mode::Facebook, .identity = thirdData};
    showPopWait();
    logonFrame_->onLoginByThirdParty(thirdData.szAccount, thirdData.szNick, thirdData.cbGender.value_or(0),
                                     thirdData.platform.value_or(0), thirdData.szHeadUrl);
    noteRequestMade();
}

void LogonScene::noteRequestMade() {
    // The session sends at once on a connection that is up, and otherwise as soon as one comes up.
    request_ = logonFrame_->onConnectionIsActive() ? Request::Sent : Request::AwaitingConnection;
}

void LogonScene::onFacebookAnswer(yl::ThirdParty plat, const std::string& answer) {
    dismissPopWait();
    const auto profile = Json::parse(answer).value_or(Json());
    const auto status = profile["status"].text();
    if (status) {
        EventTrack::record(TrackExternal::FACEBOOK_AUTHORIZATION_OVER, facebookResult(*status));
    }
    if (status != "success") {
        stopAction(facebookWatchdogTag);
        restoreOptions();
        return;
    }
    EventTrack::record(TrackExternal::FACEBOOK_LOGIN_PROTOCOL_BEGAN);
    quickThirdPartyLogin({.szAccount = profile["id"].text().value_or(""),
                          .szNick = profile["name"].text().value_or(""),
                          .cbGender = yl::GENDER_MANKIND,
                          .szHeadUrl = profile["profilePictureUri"].text().value_or(""),
                          .platform = yl::PLATFORM_LIST(plat)});
}

void LogonScene::onFacebookTimeOut() {
    dismissPopWait();
    logonFrame_->onCloseSocket();
    restoreOptions();
}

// Results

/// A refusal closes the connection, so it may come just after `SessionClosed`.
void LogonScene::onLogonCallBack(const LogonOutcome& outcome) {
    if (std::holds_alternative<SessionConnected>(outcome) && request_ == Request::AwaitingConnection) {
        request_ = Request::Sent;
    } else if (std::holds_alternative<LoggedOn>(outcome) || std::holds_alternative<SessionFailed>(outcome) ||
               std::holds_alternative<MustBind>(outcome)) {
        request_ = Request::None;
    }
    if (std::holds_alternative<LoggedOn>(outcome)) {
        onLogonFinished();
        return;
    }
    if (std::holds_alternative<SessionConnected>(outcome)) {
        dismissPopWait();
        return;
    }
    const bool closed = std::holds_alternative<SessionClosed>(outcome);
    if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        onLogonRefused(failed->text);
    } else if (closed) {
        onConnectionLost();
    } else if (std::holds_alternative<MustBind>(outcome)) {
        dismissPopWait();
    }
    restoreOptions(closed);
    LoginTracking::failed();
}

void LogonScene::onLogonFinished() {
    stopAction(facebookWatchdogTag);
    dismissPopWait();
    LoginTracking::succeeded();
    pending_.save();
    if (logonLayer_) {
        logonLayer_->showOption(false);
        logonLayer_->onLogonSuccess();
    }
    if (settings().platform == Platform::Ios) {
        enterLobbyScene();
    } else {
        enterPlaza();
    }
}

void LogonScene::onLogonRefused(const std::string& message) {
    stopAction(facebookWatchdogTag);
    dismissPopWait();
    if (message.empty()) {
        toastNetworkError();
    } else {
        showToast(message, 2);
    }
    LoginTracking::refused(message);
}

/// Moves on to the next login server, a few times in one visit. A request that had gone out is lost with the
/// connection: a server that took it and fell silent is given up by the heartbeat, and the player must hear of it
/// as of one that refuses the connection. A request still waiting goes out on the next connection.
void LogonScene::onConnectionLost() {
    auto& servers = yl::servers();
    servers.LAST_LINK_INDEX = servers.CURRENT_INDEX;
    const bool requestLost = request_ == Request::Sent;
    if (requestLost) {
        request_ = Request::None;
    }
    if (inBackground_) {
        return;
    }
    if (requestLost) {
        showToast(tr("Network is not available,please try again later!"), 2);
    }
    servers.selectNextLogonServer();
    SessionManager::getInstance().setLoginAddress(servers.LOGONSERVER);

    if (++retryCount_ > retryMaxCount) {
        request_ = Request::None;
        dismissPopWait();
        showToast(tr("Network is not available,please try again later!"), 2);
        return;
    }
    showPopWait({}, true);
    SessionManager::getInstance().closeSessionById(*logonFrame_);
    retryHandle_ = scheduler().after(retryDelaySeconds, [] { SessionManager::getInstance().onChangePlazaScene(); });
}

void LogonScene::restoreOptions(bool keepAccount) {
    if (logonLayer_) {
        logonLayer_->onLogonFail(keepAccount);
    }
}

void LogonScene::enterPlaza() {
    installSource::report(whileAlive(this, [this](bool accepted) {
        if (!accepted) {
            toastNetworkError();
            restoreOptions();
        } else if (logonLayer_) {
            logonLayer_->playLogonAction([this] { enterLobbyScene(); });
        } else {
            enterLobbyScene();
        }
    }));
}

void LogonScene::enterLobbyScene() {
    auto& record = user();
    record.m_tabOriginGameList = record.gamelist;
    const auto& games = app()._gameList;
    const int kind = games.size() == 1 ? games.front()._KindID : static_cast<int>(record.tabAccountInfo.dwLockKindID);
    if (kind != 0) {
        record.nCurGameKind = kind;
    }
    app().enterSceneEx(scenes::ClientScene.name);
    retryCount_ = 0;
    retryHandle_.cancel();
}

// The older way in: login data fetched by the scene itself, and what it held.

void LogonScene::getLoginData() {
    std::string query = fmt::format("action=getmobilelogindata&ClientType={}", clientConfig().ClientType);
    if (const auto userId = store().getInteger("MY_USER_ID", -1); userId != -1) {
        query += fmt::format("&userid={}", userId);
    }
    query += fmt::format("&t={}", wallClock().nowMillis());
    appdf::onHttpJsionTable(yl::servers().HTTP_URL_PHP + "/WS/NewMoblieInterface.ashx", "GET", query,
                            whileAlive(this, [](const std::optional<Json>&, const std::optional<std::string>&) {}));
}

void LogonScene::onHttpReceiveEvent(const LoginHttpEvent& event) {
    if (!event.jstable.isObject()) {
        return;
    }
    if (event.msgWhat == loginDataKind) {
        _getLoginData(event.jstable);
    } else if (event.msgWhat == laterLoginDataKind) {
        _getLoginDataLater(event.jstable);
    }
}

void LogonScene::_getLoginData(const Json& jstable) {
    const Json& data = jstable["data"];
    if (jstable["code"].integer() != 1 || !data.isObject()) {
        return;
    }
    processState().tabSystemConfig = SystemConfig::fromJson(data["systemConfig"]);
    processState().tabServiceCache = processState().tabSystemConfig.kefu;
    if (data["payconfig"].isArray() || data["payconfig"].isObject()) {
        offers().setRechargeData(data["payconfig"]);
    }
}

void LogonScene::_getLoginDataLater(const Json& /*jstable*/) {
    enterPlaza();
}

void LogonScene::onGetAdConfig(const Json& data) {
    Json config;
    m_tabUpdateRes = readAdConfig(data, config);
    processState().tabAdConfig = config.dump();
}

void LogonScene::arrangeGameList(const std::map<int, int>& serverList) {
    app()._gameList = arrangeGames(processState().m_tabOriginGameList, serverList);
}

bool LogonScene::isAllowList() {
    const std::string adId = MultiPlatform::getInstance().getADID();
    const auto& allowed = settings();
    return !adId.empty() && (adId == allowed.allowListAdId1 || adId == allowed.allowListAdId2);
}

} // namespace zandrel
