#include "login/LogonLayer.h"

#include "account/DeviceSettings.h"
#include "account/GlobalUserItem.h"
#include "account/SavedLogin.h"
#include "account/SmsCode.h"
#include "account/UserParts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "foundation/WebRequest.h"
#include "login/LogonScene.h"
#include "login/NoticeLayer.h"
#include "login/PendingLogin.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "ui/ClosePopup.h"
#include "ui/LogManager.h"
#include "ui/QueryInfoDialog.h"
#include "update/Version.h"

namespace zandrel {
namespace yl::csbName {
constexpr const char* LogonLayer = "logon/LogonLayer.csb";
}

namespace {

constexpr int DG_QUERYEXIT = 104;
constexpr int leastPlayerCount = 70'000;
constexpr int mostPlayerCount = 89'999;
/// The channels below this one always offer deposits.
constexpr int firstSwitchedChannel = 17;
/// How far the title art makes way for the options.
constexpr float titleShift = 480;
constexpr double fullBarSeconds = 0.1;

bool isFacebookAuthorized() {
    return MultiPlatform::getInstance().isAuthorized(yl::ThirdParty::FACEBOOK);
}

bool isWhole(const ThirdPartyData& identity) {
    return !identity.szAccount.empty() && !identity.szNick.empty() && identity.cbGender &&
           !identity.szHeadUrl.empty() && identity.platform;
}

} // namespace

LogonLayer::LogonLayer(LogonScene& scene, bool bHideLogin)
    : TransitionLayer(&scene), logonScene_(scene), bHideLogin_(bHideLogin) {}

void LogonLayer::ctor() {
    setName("LogonLayer");
    LogManager::getInstance().requestUserLogStatus();
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::LogonLayer, *this);
    root_->require<Label>("OnLineText")->setText(std::to_string(rng().between(leastPlayerCount, mostPlayerCount)));
    phone_.emplace(*root_->require("Logonback"));
    progress_.emplace(*root_->require("loadingBg"));
    bindControls();
    setUpTerms();
    showOption(!bHideLogin_);
    updateLanguageView();

    const auto version = app().getVersionMgr().getResVersion();
    clientConfig().client_res_version_4_log = version ? std::to_string(*version) : "";
    EventTrack::recordExt(BasePoint::BASE_LOAD_ALL_TIME);
    EventClientTrack::record(ClientPoint::LOGIN_ENTER_LAYER);
    fetchServiceUrl(false);
}

void LogonLayer::bindControls() {
    bindButtons(*root_, {{"btn_phone", &LogonLayer::onBtnSure},
                         {"btn_getcode", &LogonLayer::onGetPhoneCode},
                         {"btn_guest", &LogonLayer::onBtnGuest},
                         {"btn_switch", [this] { phone_->switchAccount(); }},
                         {"btn_facebook", [this] { logonScene_.thirdPartyLogin(yl::ThirdParty::FACEBOOK); }},
                         {"btn_language", &LogonLayer::switchLanguage},
                         {"btn_server", &LogonLayer::onBtnService}});
    setKeyListener([this](Key key) {
        if (key == Key::Back) {
            ExternalFun::playClickEffect();
            askToExit();
        }
        return key == Key::Back;
    });
}

void LogonLayer::setUpTerms() {
    auto& config = clientConfig();
    if (config.ClientType < firstSwitchedChannel || config.ClientType == ClientConfig::testChannel) {
        config.isOpenAddCash = 0;
    }
    root_->require("back_tips")->setVisible(config.isCashOpen());
    const auto openPolicy = [] { MultiPlatform::getInstance().openBrowser(yl::servers().HTTP_URL_PRIVACYPOLICY); };
    bindButtons(*root_, {{"txt_tip2", openPolicy}, {"txt_tip4", openPolicy}});
}

void LogonLayer::AutoLogin() {
    using LoginType = EventClientTrack::LoginType;
    int type = SavedLogin::getLoginType();
    if (type == 0 && app()._serverConfig["autologon"].integer() == 1) {
        type = yl::enLogonMode_visitor;
    }

    auto kind = LoginType::Automatic;
    if (type == yl::enLogonMode_visitor) {
        logonScene_.onVisitor();
        kind = LoginType::Guest;
    } else if (type == yl::enLogonMode_phone && !savedLogin().szSaveAccount.empty()) {
        logonScene_.onAccountLogon(savedLogin().szSaveAccount, savedLogin().szSavePassword, {});
        kind = LoginType::Phone;
    } else if (type == yl::enLogonMode_facebook && isFacebookAuthorized()) {
        logonScene_.thirdPartyLogin(yl::ThirdParty::FACEBOOK);
    } else {
        showOption(true);
        return;
    }
    tracking_.automaticLogin();
    EventClientTrack::getInstance().loginType = kind;
}

void LogonLayer::autoLogon(bool first) {
    const auto& saved = user();
    if (saved.bAutoLogon && first) {
        if (saved.nSaveLogonType == yl::enLogonType_account && !saved.szSaveAccount.empty() &&
            !saved.szSavePassword.empty()) {
            logonScene_.onAccountLogon(saved.szSaveAccount, saved.szSavePassword, {});
        } else if (saved.nSaveLogonType == yl::enLogonType_facebook && isWhole(saved.thirdPartyData)) {
            logonScene_.quickThirdPartyLogin(saved.thirdPartyData);
        }
    } else if (!SavedLogin::getFirstLogonFlag()) {
        SavedLogin::setFirstLogonFlag();
        logonScene_.onVisitor();
    } else if (first && isFacebookAuthorized()) {
        logonScene_.thirdPartyLogin(yl::ThirdParty::FACEBOOK);
    } else {
        showOption(true);
        hideOptionsTurnedOff();
    }
}

void LogonLayer::hideOptionsTurnedOff() {
    for (const auto& [button, flag] : {std::pair{"btn_phone", app()._showOPT}, std::pair{"btn_facebook", app()._showFB},
                                       std::pair{"btn_guest", app()._showGuest}}) {
        if (flag == 0) {
            root_->require(button)->setVisible(false);
        }
    }
}

void LogonLayer::showOption(bool show) {
    for (const auto* name : {"Logonback", "panel_tip", "panel_top", "panel_right"}) {
        root_->require(name)->setVisible(show);
    }
    for (const auto* name : {"Button_anime", "Image_17"}) {
        auto* art = root_->require(name);
        art->setPositionX(art->parent()->width() / 2 - (show ? titleShift : 0));
    }
    if (!show) {
        stopAllActions();
    }
}

void LogonLayer::playLogonAction(std::function<void()> callback) {
    progress_->play([this, callback = std::move(callback)] { runAction(act::after(fullBarSeconds, callback)); });
}

void LogonLayer::onLogonSuccess() {
    closePopup(root_->childByName("phone_layer"));
}

void LogonLayer::onLogonFail(bool doNotCleanCount) {
    progress_->hide();
    showOption(true);
    // Before the account is forgotten, so that the number that failed stays on the screen.
    phone_->resetLoginBtn();
    if (!doNotCleanCount) {
        forgetSavedAccount();
        savedLogin().onSaveAccountConfig();
        // The number is no longer saved, so no code is spared: it stays on the screen to be proved with one.
        phone_->resetLoginBtn();
    }
    closePopup(logonScene_.childByName("__pop_layer_name__"));
}

void LogonLayer::onBtnSure() {
    tracking_.phoneButton();
    if (const auto credentials = phone_->checkedCredentials()) {
        logonScene_.onAccountLogon(credentials->account, {}, credentials->code);
    }
}

void LogonLayer::onBtnGuest() {
    tracking_.guestButton();
    logonScene_.onVisitor();
}

void LogonLayer::onGetPhoneCode() {
    EventClientTrack::record(ClientPoint::LOGIN_GET_CODE_BTN);
    if (const auto account = phone_->checkedAccount()) {
        smsCode::startCoolDown();
        phone_->checkBtnEnabled();
        showPopWait();
        doHttpRequest(yl::webApiUrl(), "GET", smsCode::query(*account, smsCode::Purpose::Login));
    }
}

void LogonLayer::onHttpRequestFinish(RequestState state, const Json& data, const std::string& /*message*/) {
    dismissPopWait();
    if (state == RequestState::Success) {
        showToast(smsCode::replyText(data), 1.5);
    }
}

void LogonLayer::switchLanguage() {
    deviceSettings().setLanguageEn(!deviceSettings().bLanguageEn);
    updateLanguageView();
    EventClientTrack::record(deviceSettings().bLanguageEn ? ClientPoint::LOGIN_ENGLISH_BTN
                                                          : ClientPoint::LOGIN_INDIA_BTN);
}

void LogonLayer::updateLanguageView() {
    root_->require<Sprite>("img_choice")
        ->setPicture(deviceSettings().bLanguageEn ? "resource/logon/btn_choose_en.png"
                                                  : "resource/logon/btn_choose_in.png");
    updateLanguage();
}

void LogonLayer::onBtnService() {
    EventClientTrack::record(ClientPoint::LOGIN_SERVICE_BTN);
    if (serviceUrl_) {
        openServicePage();
    } else {
        fetchServiceUrl(true);
    }
}

void LogonLayer::fetchServiceUrl(bool thenOpen) {
    const auto onReply = [this, thenOpen](const std::optional<Json>& reply, const std::optional<std::string>&) {
        if (!reply || (*reply)["code"].integer() != 1) {
            return;
        }
        serviceUrl_ = (*reply)["data"]["url"].text();
        if (thenOpen && serviceUrl_) {
            openServicePage();
        }
    };
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", "action=getcustomerinfo", whileAlive(this, onReply));
}

void LogonLayer::popNoticeLayer() {
    const auto onReply = [this](const std::optional<Json>& reply, const std::optional<std::string>&) {
        if (!reply || (*reply)["code"].integer() != 1) {
            return;
        }
        std::vector<SystemNotice> notices;
        for (const Json& item : (*reply)["data"]["list"].items()) {
            notices.push_back({.PublisherTime = item["PublisherTime"].text().value_or(""),
                               .NoticeTitle = item["NoticeTitle"].text().value_or(""),
                               .MoblieContent = item["MoblieContent"].text().value_or("")});
        }
        auto list = create<NoticeLayer>(&logonScene_, std::move(notices));
        list->setName("__pop_layer_name__");
        logonScene_.addChild(list);
    };
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET",
                            fmt::format("action=getsystemnotice&ClientType={}", clientConfig().ClientType),
                            whileAlive(this, onReply));
}

void LogonLayer::openServicePage() const {
    const auto url = fmt::format("{}?ClientType={}", *serviceUrl_, clientConfig().ClientType);
    const bool opened = MultiPlatform::getInstance().openBrowser(url);
    EventClientTrack::record(opened ? ClientPoint::SERVICE_AF_BTN_SUCCESS : ClientPoint::SERVICE_AF_BTN_FAILD);
}

void LogonLayer::askToExit() {
    if (logonScene_.childByTag(DG_QUERYEXIT)) {
        return;
    }
    const auto onAnswer = [](bool confirmed) {
        if (confirmed) {
            runtime().quit();
        }
    };
    logonScene_.add<QueryInfoDialog>(tr("exit_game_tip2"), onAnswer)->setTag(DG_QUERYEXIT);
}

} // namespace zandrel
