#include "boot/WelcomeScene.h"

#include "boot/HotFix.h"
#include "boot/StoreUpdate.h"
#include "boot/WelcomeView.h"
#include "engine/core/Errors.h"
#include "engine/io/Files.h"
#include "engine/widgets/Texts.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/WebRequest.h"
#include "platform/EventTrack.h"
#include "platform/NativeBridge.h"
#include "platform/NativeFunctions.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/Modules.h"
#include "ui/BootQueryDialog.h"

namespace zandrel {
namespace {

constexpr int configurationAttempts = 3;
constexpr double secondsBeforeLogin = 1;
constexpr float usualTextSize = 40;
constexpr float updateErrorTextSize = 30;
/// What the packaged archive counts as, in the run that unpacked it.
constexpr int freshArchiveVersion = 99;
constexpr LayerModule reviewSide{"gameA72.src.hall.Welcomeayer"};

constexpr std::array<std::pair<int, BasePoint>, 4> milestones{{{1, BasePoint::BASE_HOTUPDATE_1},
                                                               {25, BasePoint::BASE_HOTUPDATE_25},
                                                               {50, BasePoint::BASE_HOTUPDATE_50},
                                                               {75, BasePoint::BASE_HOTUPDATE_75}}};

Version& versions() {
    return app().getVersionMgr();
}

void enterClient() {
    app().enterSceneEx(scenes::LogonScene.name);
}

void endApp(bool /*confirmed*/) {
    runtime().quit();
}

std::string withRetryQuestion(const std::string& message) {
    return message + "\n" + tr("boot_try_again");
}

void askWebApi(const Node& asker, const std::string& query, std::function<void(const Json&, bool timedOut)> onReply) {
    appdf::onHttpJsionTable(
        settings().URL_REQUEST_PHP + yl::WEB_API_PATH, "GET", query + "&machine=" + EventTrack::getMachineId(),
        whileAlive(asker, [onReply](const std::optional<Json>& reply, const std::optional<std::string>& text) {
            onReply(reply.value_or(Json()), text == appdf::timeoutResponse);
        }));
}

} // namespace

void WelcomeScene::ctor() {
    resetState();
    if (LimitGate::isOn()) {
        view_->showGateCover(true);
        gate_.start();
    } else {
        startCheckUpdate();
    }
}

void WelcomeScene::resetState() {
    removeAllChildren();
    view_ = add<WelcomeView>();
    queue_.reset();
    attemptsLeft_ = configurationAttempts;
    for (const auto& game : appdf::BASE_GAME) {
        versions().setResVersion(game.version, game.kind);
    }
}

void WelcomeScene::obeyGate(LimitGate::Verdict verdict) {
    switch (verdict) {
    case LimitGate::Verdict::Pass: startCheckUpdate(); break;
    case LimitGate::Verdict::Limited:
        // The operator needs this id to put a device on the allow-list.
        if (auto* bridge = NativeBridge::current()) {
            bridge->copyToClipboard(EventTrack::getMachineId());
        }
        ask("boot_limited", endApp, usualTextSize);
        break;
    case LimitGate::Verdict::Unreachable: ask("boot_network_failed", endApp, usualTextSize); break;
    }
}

void WelcomeScene::getABData(const std::string& installType) {
    const auto type = installType == attribution::unknown ? 0 : Json(installType).integer().value_or(0);
    const auto query =
        fmt::format("action=natureopencheck&client_id={}&is_natural={}", clientConfig().ClientType, type);
    askWebApi(*this, query, [this](const Json& reply, bool) {
        if (reply["data"]["open_true"].number() == 1) {
            resetState();
            startCheckUpdate();
        } else if (const auto layer = reply["data"].isObject() ? modules().create(reviewSide, this) : nullptr) {
            addChild(layer);
        }
    });
}

void WelcomeScene::startCheckUpdate() {
    view_->showGateCover(false);
    if (settings().LOCAL_DEVELOP) {
        offered_ = applyLocalConfig();
        proceed();
    } else if (versions().getResVersion()) {
        httpNewVersion();
    } else {
        onUnZipBase();
    }
}

void WelcomeScene::onUnZipBase() {
    const auto archive = files().find("client.zip").value_or(files().packagedRoot() / "client.zip");
    native::unZipAsync(archive, files().writablePath(), whileAlive(*this, [this](bool unpacked) {
                           if (unpacked) {
                               versions().setCmdVersion(appdf::CMD_VERSION);
                               versions().setBaseResVersion(appdf::BASE_B_VERSION);
                               versions().setResVersion(appdf::BASE_C_RESVERSION);
                               clientConfig().CLIENTZIP_VERSION = freshArchiveVersion;
                           } else {
                               // This run makes do with the packaged files, and the next one tries again.
                               reportError("the packaged client.zip could not be unpacked");
                           }
                           httpNewVersion();
                       }));
}

void WelcomeScene::httpNewVersion() {
    EventTrack::recordExt(BasePoint::BASE_GET_PHP_CFG_BEG);
    --attemptsLeft_;
    const auto query = fmt::format("action=getgamelist&ClientType={}", clientConfig().ClientType);
    askWebApi(*this, query, [this](const Json& reply, bool timedOut) {
        if (!reply.has("data") || reply["code"].number() != 1) {
            failConfiguration(reply, timedOut);
            return;
        }
        EventTrack::recordExt(BasePoint::BASE_GET_PHP_CFG_SUC);
        offered_ = applyServerConfig(reply["data"]);
        proceed();
    });
}

void WelcomeScene::failConfiguration(const Json& reply, bool timedOut) {
    if (timedOut) {
        EventTrack::recordExt(BasePoint::BASE_GET_PHP_CFG_TIME_OUT);
    }
    EventTrack::recordExt(BasePoint::BASE_GET_PHP_CFG_FAILED);
    if (attemptsLeft_ > 0) {
        httpNewVersion();
        return;
    }
    const auto reason = reply.has("data") ? reply["msg"].text() : std::nullopt;
    offerRetry(
        withRetryQuestion(reason.value_or(tr("boot_network_failed"))), [this] { httpNewVersion(); }, usualTextSize);
}

void WelcomeScene::proceed() {
    if (settings().platform == Platform::Desktop) {
        storeOfferedVersions();
        enterClientSoon();
    } else if (isStoreUpdateOffered(offered_.app)) {
        offerStoreUpdate();
    } else {
        startQueue();
    }
}

/// The desktop build downloads nothing, and counts as up to date.
void WelcomeScene::storeOfferedVersions() const {
    if (!versions().getResVersion()) {
        return; // The first unpacking is still owed.
    }
    if (offered_.client) {
        versions().setResVersion(*offered_.client);
    }
    if (offered_.base) {
        versions().setBaseResVersion(*offered_.base);
    }
    if (offered_.command) {
        versions().setCmdVersion(*offered_.command);
    }
    versions().setUnZipVersion(offered_.archive);
}

void WelcomeScene::offerStoreUpdate() {
    const auto answer = [this](bool confirmed) {
        if (confirmed) {
            view_->showProgress(true);
            openStoreUpdate();
        } else if (appdf::checkMustUpdate(clientConfig().BASE_VERSION, offered_.app)) {
            runtime().quit();
        } else {
            enterClientSoon();
        }
    };
    setTextKey(*ask("boot_new_version", answer, usualTextSize).require("btn_sure"), "boot_update");
}

void WelcomeScene::startQueue() {
    auto items = planUpdates(offered_);
    if (items.empty()) {
        enterClientSoon();
        return;
    }
    queue_.emplace(std::move(items), offered_,
                   UpdateQueue::Listener{.onProgress = std::bind_front(&WelcomeScene::updateBar, this),
                                         .onFailure = std::bind_front(&WelcomeScene::failUpdate, this),
                                         .onFinished = enterClient});
    goUpdate();
}

void WelcomeScene::goUpdate() {
    view_->showProgress(true);
    queue_->goUpdate();
}

void WelcomeScene::failUpdate(const std::string& message) {
    view_->showProgress(false);
    updateBar(0);
    offerRetry(
        withRetryQuestion(message), [this] { goUpdate(); }, updateErrorTextSize);
}

void WelcomeScene::updateBar(int percent) {
    view_->setPercent(percent);
    for (const auto& [threshold, point] : milestones) {
        if (highestPercent_ < threshold && percent >= threshold) {
            EventTrack::recordExt(point);
        }
    }
    highestPercent_ = std::max(highestPercent_, percent);
}

void WelcomeScene::excuteExtraCmd(std::optional<Version::Number> newCmdVersion) {
    offered_.command = newCmdVersion;
    const auto onDone = [this](bool installed) {
        if (installed) {
            view_->showProgress(false);
            app().enterSceneEx(scenes::HotFixAfterScene.name);
        } else {
            showDownloadErrorDlg();
        }
    };
    if (hotfix::excute(newCmdVersion, {.onProgress = whileAlive(*this, [this](int percent) { updateBar(percent); }),
                                       .onDone = whileAlive(*this, onDone)})) {
        view_->showProgress(true);
        updateBar(0);
    } else {
        proceed();
    }
}

void WelcomeScene::showDownloadErrorDlg() {
    offerRetry(
        "boot_download_failed", [this] { excuteExtraCmd(offered_.command); }, usualTextSize);
}

QueryDialog& WelcomeScene::ask(const std::string& message, std::function<void(bool)> onAnswer, float textSize) {
    return add<BootQueryDialog>(message, std::move(onAnswer), textSize)->setCanTouchOutside(false);
}

void WelcomeScene::offerRetry(const std::string& question, std::function<void()> retry, float textSize) {
    const auto answer = [retry = std::move(retry)](bool confirmed) { confirmed ? retry() : runtime().quit(); };
    ask(question, answer, textSize);
}

void WelcomeScene::enterClientSoon() {
    after(secondsBeforeLogin, enterClient);
}

} // namespace zandrel
