/*
 * Runs the phone login's inputs. The saved login decides whether the phone is remembered, and that
 * in turn decides which rows are shown, whether the number can be edited and whether a code is
 * demanded. The code button has two conditions: a long enough number and no running countdown. The
 * countdown's schedule itself serves as the flag for the second.
 */
#include "login/PhonePanel.h"

#include "account/SavedLogin.h"
#include "account/SmsCode.h"
#include "account/UserParts.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/Text.h"
#include "login/PendingLogin.h"
#include "platform/EventClientTrack.h"
#include "presentation/Toast.h"
#include "ui/InputLabel.h"

namespace zandrel {
namespace {

constexpr std::size_t numberLength = 10;
constexpr std::int64_t coolDownSeconds = 360;
constexpr const char* countdownKey = "countdown";
constexpr double toastSeconds = 1.5;

InputLabel* digitInput(Node& panel, std::string_view name) {
    return ExternalFun::replaceInputLabel(*panel.require<TextInput>(name));
}

std::string withoutSpaces(const InputLabel& input) {
    return ExternalFun::replaceAll(input.getText(), " ", "");
}

} // namespace

// Members are initialised in the order the class declares them, and codeCaption_ is looked up
// inside codeButton_, so codeButton_ must stay declared before it.
PhonePanel::PhonePanel(Node& panel)
    : panel_(panel), number_(digitInput(panel, "edit_phone")), code_(digitInput(panel, "edit_code")),
      codeButton_(panel.require<Widget>("btn_getcode")), codeCaption_(codeButton_->require("Text_opt")) {
    trackInputs();
    // The keypad stays up until it is closed, and the button should be seen to wake with the tenth digit.
    number_->setInputChangedCallback([this](InputLabel&, const std::string&) { checkBtnEnabledByMobile(); });
    // Fills in the number first, because checkBtnEnabled looks at its length.
    resetLoginBtn();
    checkBtnEnabled();
}

void PhonePanel::trackInputs() {
    using enum ClientPoint;
    number_->setInputBeganCallback([] { EventClientTrack::record(LOGIN_ENTER_PHONE); });
    number_->setInputEndedCallback([](InputLabel& input) {
        // A number that is too short is recorded as an error and then, like any other, with its
        // details.
        if (input.getText().size() < numberLength) {
            EventClientTrack::record(LOGIN_PHONE_ENTER_ERROR);
        }
        EventClientTrack::record(LOGIN_ENTER_PHONE_DETAILS, input.getText());
    });
    code_->setInputBeganCallback([] {
        EventClientTrack::record(LOGIN_ENTER_CODE);
        EventClientTrack::record(LOGIN_GET_CODE_TIME);
    });
    code_->setInputEndedCallback([](InputLabel&) { EventClientTrack::record(LOGIN_ENTER_CODE_DETAILS); });
}

void PhonePanel::resetLoginBtn() {
    const auto& saved = savedLogin().szSaveAccount;
    // Drops the "91" in front: of twelve characters the last ten are shown. A saved text of ten or
    // fewer only fills an empty field, so after switchAccount the number on display stays and can
    // be edited.
    if (saved.size() > numberLength) {
        number_->setText(saved.substr(saved.size() - numberLength));
    } else if (number_->getText().empty()) {
        number_->setText(saved);
    }
    if (!number_->getText().empty()) {
        number_->setPlaceholderVisible(false);
    }

    // Needs both a saved account and a secret stored for it. A remembered number is locked, since
    // the secret belongs to that number alone.
    remembered_ = !saved.empty() && SavedLogin::phoneSecret(saved);
    number_->setTouchEnabled(!remembered_);
    panel_.require("btn_phone")->setVisible(app()._showOPT == 1);
    for (const auto* name : {"row_code", "btn_guest"}) {
        panel_.require(name)->setVisible(!remembered_);
    }
    for (const auto* name : {"Image_4", "btn_switch"}) {
        panel_.require(name)->setVisible(remembered_);
    }
}

void PhonePanel::switchAccount() {
    forgetSavedAccount();
    resetLoginBtn();
    checkBtnEnabledByMobile();
}

void PhonePanel::checkBtnEnabled() {
    if (smsCode::coolDownLeft(coolDownSeconds) == 0) {
        checkBtnEnabledByMobile();
        return;
    }
    // The wait may stem from a request made on another screen, so the button is held even though
    // this panel has sent nothing.
    codeButton_->setEnabled(false);
    codeButton_->every(
        1, [this] { countDown(); }, countdownKey);
}

void PhonePanel::checkBtnEnabledByMobile() {
    // While the countdown is scheduled, typing must not wake the button. Only the length is looked
    // at here; checkedAccount judges the number itself.
    if (!codeButton_->isScheduled(countdownKey)) {
        codeButton_->setEnabled(number_->getText().size() >= numberLength);
    }
}

void PhonePanel::countDown() {
    // The time left is asked for anew at each tick rather than counted down here, so a late tick
    // does not make the display drift.
    if (const auto left = smsCode::coolDownLeft(coolDownSeconds); left > 0) {
        setText(*codeCaption_, fmt::format("OTP {}", left));
        return;
    }
    // Must come before checkBtnEnabledByMobile, which does nothing while the countdown is
    // scheduled and would leave the button disabled.
    codeButton_->unschedule(countdownKey);
    setTextKey(*codeCaption_, "GET OTP");
    checkBtnEnabledByMobile();
}

std::optional<std::string> PhonePanel::checkedAccount() const {
    const auto number = withoutSpaces(*number_);
    if (!ExternalFun::isPhoneNum(number)) {
        showToast(tr("Wrong phone number"), toastSeconds);
        return std::nullopt;
    }
    return smsCode::accountOf(number);
}

// The number is checked first and a failure returns at once, so the player sees one message at a
// time. A remembered phone passes with an empty code, and its code field is not read.
std::optional<PhonePanel::Credentials> PhonePanel::checkedCredentials() const {
    const auto account = checkedAccount();
    if (!account) {
        return std::nullopt;
    }
    if (remembered_) {
        return Credentials{*account, {}};
    }
    const auto code = withoutSpaces(*code_);
    if (code.empty()) {
        showToast(tr("Wrong verification code"), toastSeconds);
        return std::nullopt;
    }
    return Credentials{*account, code};
}

} // namespace zandrel
