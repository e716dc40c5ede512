#include "features/wallet/CompleteKycLayer.h"

#include "account/SavedLogin.h"
#include "account/SmsCode.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/PopupSession.h"
#include "foundation/ClientConfig.h"
#include "foundation/Generators.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* completeKYCLayer = "wallet/CompleteKycLayer.csb";
}

namespace {

constexpr const char* countdownKey = "countdown";
constexpr std::int64_t codeCoolDown = 60;
constexpr double checkSeconds = 1.5;
constexpr double replySeconds = 2;
constexpr std::size_t passwordLength = 16;
constexpr float keyboardRise = 300;

std::string withoutSpaces(const std::string& text) {
    return ExternalFun::replaceAll(text, " ", "");
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

/// The first run of digits, or nothing.
std::string firstDigits(const std::string& text) {
    constexpr const char* digits = "0123456789";
    const auto start = text.find_first_of(digits);
    return start == std::string::npos ? std::string()
                                      : text.substr(start, text.find_first_not_of(digits, start) - start);
}

} // namespace

CompleteKycLayer::CompleteKycLayer(Node* scene, int level)
    : CompleteKycLayer(scene, std::make_shared<CMD_GP_C_GetWithdrawInfoResult>(), level) {}

CompleteKycLayer::CompleteKycLayer(Node* scene, std::shared_ptr<CMD_GP_C_GetWithdrawInfoResult> param, int level)
    : TransitionLayer(scene, level),
      param_(param ? std::move(param) : std::make_shared<CMD_GP_C_GetWithdrawInfoResult>()) {}

void CompleteKycLayer::ctor() {
    setName("CompleteKycLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::completeKYCLayer, *this);
    panel_ = root->require("panel_major");
    phoneEntry_ = panel_->require("image_phonenum");
    phoneCheck_ = panel_->require("image_phone_check");
    phone_ = phoneEntry_->require<TextInput>("edit_content");
    code_ = phoneCheck_->require<TextInput>("edit_content");
    email_ = panel_->require("image_email")->require<TextInput>("edit_mail");
    otpButton_ = phoneEntry_->require<Button>("btn_otp");
    modifyFrame_ = openPopupSession<ModifyFrame>(*this, std::bind_front(&CompleteKycLayer::onModifyCallBack, this));
    initShowInfo();
    initBankInfo();
    checkBtnEnabled();
    root->layoutNow();
    moveTransitionIn(panel_);
}

void CompleteKycLayer::initShowInfo() {
    Node* info = panel_->require("panel_info");
    Node* details = panel_->require("panel_bankinfo");
    bindButtons(*panel_, {{"btn_exit", [this] { moveTransitionOut(panel_); }}});
    bindButtons(*info, {{"btn_item_nouse", [this] { showPage(true); }}});
    bindButtons(*details, {{"btn_item_nouse", [this] { showPage(false); }}});
    bindButtons(*phoneEntry_, {{"btn_otp", &CompleteKycLayer::requestCode}});
    bindButtons(*phoneCheck_,
                {{"btn_otp", &CompleteKycLayer::verifyPhone}, {"btn_closephone", &CompleteKycLayer::backToPhone}});
    bindButtons(*panel_->require("image_email"), {{"btn_otp", &CompleteKycLayer::saveEmail}});

    const auto watch = [this](TextInput& box, bool digitsOnly) {
        box.onEvent([this, &box, digitsOnly](InputEvent event) { onEditBoxClickedEvent(box, event, digitsOnly); });
    };
    watch(*phone_, true);
    watch(*code_, true);
    watch(*email_, false);
    auto* list = details->require("list_info");
    for (std::size_t index = 0; index < INFO_NUMBER; ++index) {
        Node* item = list->require(fmt::format("image_info{}", index + 1));
        infos_[index] = item->require<TextInput>("edit_input");
        watch(*infos_[index], false);
        bindButtons(*item, {{"btn_otp", [this, index] { saveInfo(index); }}});
    }
}

void CompleteKycLayer::initBankInfo() {
    if (!param_->szMobile.empty()) {
        showVerifiedPhone();
    }
    if (!param_->szEmail.empty()) {
        email_->setText(param_->szEmail);
    }
    for (std::size_t index = 0; index < INFO_NUMBER; ++index) {
        if (!param_->szInfo[index].empty()) {
            infos_[index]->setText(param_->szInfo[index]);
        }
    }
}

void CompleteKycLayer::UpdateInfo(std::shared_ptr<CMD_GP_C_GetWithdrawInfoResult> param) {
    if (param) {
        param_ = std::move(param);
        initBankInfo();
    }
}

void CompleteKycLayer::onTransitionOutFinish() {
    unschedule(countdownKey);
    closePopupSession(*modifyFrame_);
    finishRemoval();
}

void CompleteKycLayer::showVerifiedPhone() {
    phoneEntry_->setVisible(false);
    phoneCheck_->setVisible(true);
    setText(*phoneCheck_->require("text_phonenum"), param_->szMobile);
    auto* verify = phoneCheck_->require<Widget>("btn_otp");
    verify->setEnabled(false);
    verify->setVisible(false);
    for (const char* name : {"btn_closephone", "image_show", "text_show"}) {
        phoneCheck_->require(name)->setVisible(false);
    }
    code_->setVisible(false);
    phoneCheck_->require("txt_verified")->setVisible(true);
}

void CompleteKycLayer::showPage(bool details) {
    panel_->require("panel_info")->setVisible(!details);
    panel_->require("panel_bankinfo")->setVisible(details);
}

void CompleteKycLayer::requestCode() {
    const auto phone = withoutSpaces(phone_->text());
    if (!ExternalFun::isPhoneNum(phone)) {
        ExternalFun::showToast_portrait(tr("wrong phone number"), checkSeconds);
        return;
    }
    smsCode::startCoolDown();
    checkBtnEnabled();
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->showPopWait_portrait();
    }
    const auto account = smsCode::accountOf(phone);
    doHttpRequest(yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
                  fmt::format("action=getcode_new&Mobile={}&type=1&ClientType={}", account, clientConfig().ClientType),
                  [this](RequestState state, const Json& reply, const std::string&) { onCodeReply(state, reply); });
    setText(*phoneCheck_->require("text_phonenum"), account);
    phoneEntry_->setVisible(false);
    phoneCheck_->setVisible(true);
}

void CompleteKycLayer::backToPhone() {
    phoneEntry_->setVisible(true);
    phoneCheck_->setVisible(false);
}

void CompleteKycLayer::verifyPhone() {
    const auto code = withoutSpaces(code_->text());
    if (code.empty()) {
        ExternalFun::showToast_portrait(tr("Wrong verification code"), checkSeconds);
        return;
    }
    const auto* phone = phoneCheck_->require<Label>("text_phonenum");
    modifyFrame_->onVerifyPhone(phone->text(), ExternalFun::random_alphabet(passwordLength), code);
}

void CompleteKycLayer::saveEmail() {
    param_->szEmail = trimmed(withoutSpaces(email_->text()));
    modifyFrame_->onModifyWithdrawInfo(yl::enModify_email, param_->szEmail);
}

void CompleteKycLayer::saveInfo(std::size_t index) {
    const auto text = trimmed(infos_[index]->text());
    if (text.empty()) {
        ExternalFun::showToast_portrait(tr("please input correct info"), checkSeconds);
        return;
    }
    param_->szInfo[index] = text;
    modifyFrame_->onModifyWithdrawInfo(static_cast<std::uint8_t>(yl::enModify_name + index), text);
}

void CompleteKycLayer::onEditBoxClickedEvent(TextInput& box, InputEvent event, bool digitsOnly) {
    const bool raise = event == InputEvent::Began;
    if ((raise || event == InputEvent::Ended || event == InputEvent::Return) && raise != raised_) {
        raised_ = raise;
        panel_->setPositionY(panel_->position().y + (raise ? keyboardRise : -keyboardRise));
    }
    if (event == InputEvent::Changed && digitsOnly && !ExternalFun::isPureNumber(box.text())) {
        box.setText(firstDigits(box.text()));
    }
}

void CompleteKycLayer::checkBtnEnabled() {
    const bool ready = smsCode::coolDownLeft(codeCoolDown) == 0;
    otpButton_->setEnabled(ready);
    if (ready) {
        otpButton_->setTitle("OTP");
    } else {
        countDown();
        every(
            1, [this] { countDown(); }, countdownKey);
    }
}

void CompleteKycLayer::countDown() {
    if (const auto left = smsCode::coolDownLeft(codeCoolDown); left > 0) {
        otpButton_->setTitle(fmt::format("OTP({})", left));
        return;
    }
    unschedule(countdownKey);
    otpButton_->setTitle("OTP");
    otpButton_->setEnabled(true);
}

void CompleteKycLayer::onCodeReply(RequestState state, const Json& reply) {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->dismissPopWait();
    }
    // The form has already moved on to the code, so a request that came to nothing must say so.
    if (state == RequestState::Faild) {
        ExternalFun::showToast_portrait(tr("kyc_code_unsent"), checkSeconds);
        return;
    }
    if (state != RequestState::Success || !reply.isObject()) {
        ExternalFun::showToast_portrait(tr("kyc_code_unreadable"), checkSeconds);
        return;
    }
    if (const auto text = smsCode::replyText(reply); !text.empty()) {
        ExternalFun::showToast_portrait(text, checkSeconds);
    }
}

void CompleteKycLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    if (const auto* answer = std::get_if<OperateOutcome>(&outcome); answer && !answer->text.empty()) {
        ExternalFun::showToast_portrait(ExternalFun::getGameLanguage(answer->text), replySeconds);
    } else if (std::holds_alternative<SessionFailed>(outcome)) {
        toastProfileReport(outcome);
    }
    if (!std::holds_alternative<PhoneVerified>(outcome)) {
        return;
    }
    ExternalFun::showToast_portrait(tr("database_tip18"), replySeconds);
    sendUserInfo(yl::VT_MSG_USERNAME);
    // A first verified phone may come with a reward, which only the wealth shows.
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->queryUserScoreInfo();
    }
    const auto account = phoneCheck_->require<Label>("text_phonenum")->text();
    if (savedLogin().nSaveLogonType != yl::enLogonType_facebook) {
        savedLogin().szSaveAccount = account;
        savedLogin().bAutoLogon = true;
        savedLogin().onSaveAccountConfig();
    }
    loginState().tabAccountInfo.cbLogonMode = yl::enLogonMode_phone;
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->hideVefiryPhoneBtn();
    }
    param_->szMobile = account;
    showVerifiedPhone();
}

} // namespace zandrel
