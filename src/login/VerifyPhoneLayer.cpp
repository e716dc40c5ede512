/*
 * Runs a pop-up that sends a phone number and code either to a profile session, to bind the phone,
 * or to the login scene, to log in. The constructor's show type settles which, and the button
 * handlers ask bindMode() at the moment of a press. The set-up opens the session, loads the
 * layout, replaces the input boxes and then dresses the panel for the mode. A binding's answer
 * comes back through onModifyCallBack to onBound, which updates the account and the saved login
 * and then closes the pop-up. Closing also ends the session, and closed_ keeps late answers out.
 */
#include "login/VerifyPhoneLayer.h"

#include "account/GlobalUserItem.h"
#include "account/SavedLogin.h"
#include "account/SmsCode.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "foundation/Generators.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Preferences.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "login/ChangePassLayer.h"
#include "login/CodeButton.h"
#include "login/LogonScene.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"

namespace zandrel {
namespace {

constexpr const char* layoutName = "logon/VerifyPhoneLayer.csb";
constexpr std::size_t passwordLength = 16;
// Serves twice: as the limit of the password panel's phone box, and as the length of the tail that
// applyMode takes from the saved account.
constexpr std::size_t phoneBoxLength = 10;
constexpr float keyboardLift = 200;
constexpr double replySeconds = 1.5;
constexpr double noticeSeconds = 2;

// The socket is closed only while its link is active; the clean-up and the unsubscription follow
// in either case.
void closeSession(Session& session) {
    if (session.onConnectionIsActive()) {
        session.onCloseSocket();
    }
    session.onClean();
    session.unsubscribe();
}

} // namespace

VerifyPhoneLayer::VerifyPhoneLayer(Node* scene, int showType, int level)
    : TransitionLayer(scene, level), showType_(showType) {}

// Defined here because the header only declares CodeButton, and the unique_ptr that holds it needs
// the complete type to delete it.
VerifyPhoneLayer::~VerifyPhoneLayer() = default;

void VerifyPhoneLayer::ctor() {
    profile_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        [this](const ProfileOutcome& outcome) { onModifyCallBack(outcome); }, this);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("panel_major");
    bindButtons(*root, {{"btn_close", &VerifyPhoneLayer::close},
                        {"btn_sure", &VerifyPhoneLayer::onBtnSure},
                        {"btn_getcode", &VerifyPhoneLayer::onGetPhoneCode},
                        {"btn_forget", &VerifyPhoneLayer::openChangePass},
                        {"btn_register", &VerifyPhoneLayer::openRegister}});
    // The order matters: initInputs looks its boxes up below panel_ and makes phone_ and
    // codeButton_, applyMode may write the saved number into phone_, and only then is the button's
    // state checked.
    initInputs();
    applyMode();
    codeButton_->checkBtnEnabled();
    scaleTransitionIn(panel_);
}

void VerifyPhoneLayer::openChangePass() {
    auto reset = create<ChangePassLayer>(sceneAs(), phoneCode::withoutSpaces(phone_->text()));
    reset->setName("ChangePassLayer");
    panel_->parent()->addChild(reset);
}

void VerifyPhoneLayer::openRegister() {
    auto form = create<RegisterLayer>(sceneAs(), std::string());
    form->setName("RegisterLayer");
    panel_->parent()->addChild(form);
}

void VerifyPhoneLayer::initInputs() {
    auto* otp = panel_->require("panle_otp");
    phone_ = ExternalFun::replaceEditBox(*otp->require<TextInput>("edit_phone"), {.inputMode = InputMode::Phone});
    code_ = ExternalFun::replaceEditBox(*otp->require<TextInput>("edit_code"), {.inputMode = InputMode::Phone});
    codeButton_ = std::make_unique<CodeButton>(*otp->require<Button>("btn_getcode"), [this] { return phone_->text(); });
    // The phone box has its own handler in place of liftFor, because each of its events, typing
    // included, must also recheck the code button. Typing alone does not move the panel.
    phone_->onEvent([this](InputEvent event) {
        if (event != InputEvent::Changed) {
            lift(event == InputEvent::Began);
        }
        codeButton_->checkBtnEnabledByMobile();
    });
    liftFor(*code_);

    auto* byPassword = panel_->require("panle_password");
    passwordPhone_ = ExternalFun::replaceEditBox(*byPassword->require<TextInput>("edit_phone"),
                                                 {.maxLen = phoneBoxLength, .inputMode = InputMode::Phone});
    liftFor(*passwordPhone_);
    for (auto* input : {otp->require<TextInput>("edit_password"), otp->require<TextInput>("edit_password2"),
                        byPassword->require<TextInput>("edit_password")}) {
        liftFor(*input);
    }
}

void VerifyPhoneLayer::applyMode() {
    setTextKey(*panel_->require("txt_title"), bindMode() ? "Bind Phone Number" : "Logon");
    panel_->require<Button>("btn_sure")->setTitle(tr(bindMode() ? "Bind Phone" : "Logon"));
    if (!preferences().bLanguageEn) {
        panel_->require<Sprite>("image_title")->setPicture("public/logon_reward_hi.png");
    }
    // Hidden in both modes, although ctor has bound their handlers.
    for (const auto* hidden : {"btn_forget", "btn_register"}) {
        panel_->require(hidden)->setVisible(false);
    }
    // The panel shown first must match loginType_, which starts as LOGINTYPE_OTP, since onBtnSure
    // picks the box to read by that field and not by what is visible.
    panel_->require("panle_otp")->setVisible(true);
    panel_->require("panle_password")->setVisible(false);
    if (!bindMode()) {
        const auto& saved = savedLogin().szSaveAccount;
        // Only the last ten characters fit the login: a saved account of 12 characters is cut from
        // index 2, while one of ten or fewer is taken whole.
        phone_->setText(saved.size() > phoneBoxLength ? saved.substr(saved.size() - phoneBoxLength) : saved);
    }
}

void VerifyPhoneLayer::liftFor(TextInput& input) {
    input.onEvent([this](InputEvent event) {
        if (event != InputEvent::Changed) {
            lift(event == InputEvent::Began);
        }
    });
}

void VerifyPhoneLayer::lift(bool up) {
    // Recorded once, at the first focus event, and both positions are worked out from it. With a
    // resting y of 300 the raised panel stands at 500, and a second Began without an end between
    // them leaves it at 500 instead of adding another 200.
    if (!restingPlace_) {
        restingPlace_ = panel_->position();
    }
    panel_->setPosition(up ? Vec2{restingPlace_->x, restingPlace_->y + keyboardLift} : *restingPlace_);
}

void VerifyPhoneLayer::onGetPhoneCode() {
    const auto number = phoneCode::checkedNumber(phone_->text());
    if (!number) {
        return;
    }
    // The cool-down begins before the request goes out, and the callback does not end it, so a
    // request that fails uses up the wait as well.
    smsCode::startCoolDown();
    codeButton_->checkBtnEnabled();
    showPopWait();
    const auto purpose = bindMode() ? smsCode::Purpose::Binding : smsCode::Purpose::Login;
    doHttpRequest(yl::webApiUrl(), "GET", smsCode::query(smsCode::accountOf(*number), purpose),
                  [this](RequestState state, const Json& data, const std::string&) {
                      // The wait sign goes whatever the outcome. A toast follows only a successful
                      // request whose data yields some text; a failed one ends silently.
                      dismissPopWait();
                      if (state == RequestState::Success && !data.isNull()) {
                          if (const auto text = smsCode::replyText(data); !text.empty()) {
                              showToast(text, replySeconds);
                          }
                      }
                  });
}

void VerifyPhoneLayer::onBtnSure() {
    const auto* box = loginType_ == LOGINTYPE_PASSWORD ? passwordPhone_ : phone_;
    const auto number = phoneCode::checkedNumber(box->text());
    if (!number) {
        return;
    }
    const auto mobile = smsCode::accountOf(*number);
    std::string code;
    // Only the code login needs a code. In the password login it stays empty and is passed on that
    // way.
    if (loginType_ == LOGINTYPE_OTP) {
        code = phoneCode::withoutSpaces(code_->text());
        if (code.empty()) {
            showToast(tr("Wrong verification code"), replySeconds);
            return;
        }
    }
    const auto password = ExternalFun::random_alphabet(passwordLength);
    if (bindMode()) {
        // Kept before the request is made, so that onBound finds it when the answer comes. A
        // further press replaces it.
        requestedPhone_ = mobile;
        profile_->onVerifyPhone(mobile, password, code);
    } else if (auto* scene = sceneAs<LogonScene>()) {
        scene->onAccountLogon(mobile, password, code);
    }
}

void VerifyPhoneLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    // An outcome that arrives once close() has begun must not touch the account or the panel.
    if (closed_) {
        return;
    }
    if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast(tr("game_info_tip4"), noticeSeconds);
    } else if (const auto text = textOf(outcome); !text.empty()) {
        showToast(ExternalFun::getGameLanguage(std::string(text)), noticeSeconds);
    }
    // Separate from the choice of toast above, so a verified phone is processed whether or not the
    // answer carried a text.
    if (const auto* bound = std::get_if<PhoneVerified>(&outcome)) {
        onBound(bound->record);
    }
}

void VerifyPhoneLayer::onBound(const CMD_GP_VerifyPhoneResult& result) {
    showToast(tr("database_tip18"), noticeSeconds);
    auto& account = loginState().tabAccountInfo;
    // Set before the user-name message goes out below, so that whoever reads the account on that
    // message finds the new name.
    account.szNickName = result.szNewNickName;
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->playJinbiAnima(result.lBindMolibleRewardt);
    }
    sendUserInfo(yl::VT_MSG_USERNAME);
    // The answer holds the reward and not a new total: a score of 500 with a reward of 50 becomes
    // 550.
    user().setUserScore(account.lUserScore + result.lBindMolibleRewardt);
    // A login saved as a Facebook one keeps its stored account, and so does any login when no
    // number was requested.
    auto& saved = savedLogin();
    // The number that the server agreed to, not whatever the box holds by now.
    if (saved.nSaveLogonType != yl::enLogonType_facebook && !requestedPhone_.empty()) {
        saved.szSaveAccount = requestedPhone_;
        saved.szSavePassword = phoneCode::withoutSpaces(panel_->require<TextInput>("edit_password")->text());
        saved.bAutoLogon = true;
        saved.bSavePassword = true;
        saved.onSaveAccountConfig();
    }
    account.cbLogonMode = yl::enLogonMode_phone;
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->hideVefiryPhoneBtn();
    }
    close();
}

// Besides swapping the panels, this changes loginType_, which makes onBtnSure read passwordPhone_
// and skip the code check. The number already typed is carried over.
void VerifyPhoneLayer::changePasswordPanel() {
    panel_->require("panle_otp")->setVisible(false);
    panel_->require("panle_password")->setVisible(true);
    passwordPhone_->setText(phone_->text());
    loginType_ = LOGINTYPE_PASSWORD;
    showToast(tr("game_info_tip27"), noticeSeconds);
}

void VerifyPhoneLayer::showPasswordEdit(bool show) {
    auto* otp = panel_->require("panle_otp");
    if (!show) {
        otp->require("image_show_03")->setVisible(false);
        return;
    }
    for (const auto* name : {"edit_password", "edit_password2", "image_show_03", "image_show_04"}) {
        otp->require(name)->setVisible(true);
    }
}

// During a transition the call does nothing and leaves closed_ false, so the session stays open
// and a later call can still close the pop-up.
void VerifyPhoneLayer::close() {
    if (isInTransition() || closed_) {
        return;
    }
    // Set before the session is closed, so that a report made by the closing itself stops at the
    // check in onModifyCallBack.
    closed_ = true;
    codeButton_->stop();
    if (profile_) {
        closeSession(*profile_);
        profile_.reset();
    }
    removeAtOnce();
}

} // namespace zandrel
