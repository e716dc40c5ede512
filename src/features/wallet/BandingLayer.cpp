/*
 * Collects the contact data for a withdrawal or a payment and sends it to the web API. The type
 * and the registered number decide in ctor which parts show and whether a code is needed; confirm
 * then picks the matching request. All requests pass through request, which handles the waiting
 * panel and drops failed replies, and both bindings end in onBindingReply. Success goes on to
 * finish, which tells the owner through callback_ and removes the layer. The wait between two
 * codes is kept in smsCode, outside this layer.
 */
#include "features/wallet/BandingLayer.h"

#include "account/DailyGates.h"
#include "account/SmsCode.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Clock.h"
#include "engine/io/Encoding.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/WithdrawRules.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/InputLabel.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using enum ClientPoint;

constexpr std::int64_t coolDownSeconds = 360;
constexpr const char* countdownKey = "countdown";
constexpr double refusalSeconds = 2;
constexpr double replySeconds = 1.5;

std::string withoutSpaces(const std::string& text) {
    return ExternalFun::replaceAll(text, " ", "");
}

std::string messageOf(const Json& reply) {
    return reply["msg"].text().value_or("");
}

// The placeholder is switched first, because the text is moved away in the next step and could not
// be tested any more.
void fill(InputLabel& input, std::string text) {
    input.setPlaceholderVisible(text.empty());
    input.setText(std::move(text));
}

} // namespace

void BandingLayer::ctor() {
    panel_ = ExternalFun::loadRootCSBNew("gameCsb/BandingLayer.csb", *this)->require("panel_major");
    codeButton_ = panel_->require<Button>("btn_getcode");
    const auto close = [this] {
        EventClientTrack::record(BINDING_CLOSE_BTN);
        scaleTransitionOut(panel_);
    };
    bindButtons(
        *panel_,
        {{"close", close}, {"btn_sure", &BandingLayer::confirm}, {"btn_getcode", &BandingLayer::onGetPhoneCode}});

    const bool forPayment = type_ == BandingParam::Type::Payment;
    const auto& registered = loginState().tabAccountInfo.szRegisterMobile;
    // A code is asked for only when the binding is not for a payment and the account has no
    // registered number. An account with one is bound to that number without a code.
    needsCode_ = !forPayment && registered.empty();
    panel_->require("payer")->setVisible(forPayment);
    panel_->require("intro")->setVisible(!forPayment);
    // Creates phone_ and code_, so it has to run before the number is filled in below.
    initInputs();
    panel_->require("row_code")->setVisible(needsCode_);
    if (!forPayment && !registered.empty()) {
        fill(*phone_, localNumber(registered));
        // The registered number is shown but cannot be edited. The number filled in by the other
        // branch is a suggestion that the player may change.
        phone_->setTouchEnabled(false);
    } else {
        fill(*phone_, localNumber(loginState().PayMobile));
    }
    // Only a binding that asks for a code counts as shown.
    if (needsCode_) {
        EventClientTrack::record(BINDING_POP_SUCCESS);
    }
    scaleTransitionIn(panel_);
}

void BandingLayer::initInputs() {
    phone_ = ExternalFun::replaceInputLabel(*panel_->require<TextInput>("sp_mobileNumber"));
    phone_->setInputBeganCallback([] { EventClientTrack::record(BINDING_ENTER_PHONE); });
    phone_->setInputEndedCallback([](InputLabel& input) {
        // Measured on the text as typed, before characters are rejected. A short number is just
        // recorded here; checkMobile refuses a bad one when a code is requested.
        if (input.getText().size() < phoneDigits) {
            EventClientTrack::record(BINDING_ENTER_PHONE_ERROR);
        }
        input.setText(ExternalFun::RejectChinese(input.getText()));
    });

    code_ = ExternalFun::replaceInputLabel(*panel_->require<TextInput>("sp_code"));
    code_->setInputBeganCallback([] {
        EventClientTrack::record(BINDING_ENTER_CODE);
        EventClientTrack::record(BINDING_GET_CODE_TIME);
    });

    for (const auto* name : {"edit_name", "edit_email"}) {
        auto* box = panel_->require<TextInput>(name);
        ExternalFun::replaceEditBox(*box,
                                    {.endFunc = [box] { box->setText(ExternalFun::RejectChinese(box->text())); }});
    }
}

void BandingLayer::finish(bool bound) {
    // Empties callback_ before the call, so the owner hears the result at most once even if the
    // callback leads back here.
    if (const auto callback = std::exchange(callback_, nullptr)) {
        callback(bound);
    }
    finishRemoval();
}

void BandingLayer::onGetPhoneCode() {
    EventClientTrack::record(BINDING_GET_CODE_BTN);
    const auto phone = withoutSpaces(phone_->getText());
    // A refused number leaves the method before the cool-down starts, so the player can correct it
    // and try again at once.
    if (const auto refusal = checkMobile(phone)) {
        showToast(tr(refusal->textKey), refusalSeconds);
        return;
    }
    // Must come before checkBtnEnabled, which reads the cool-down. It starts with the request and
    // not with the reply, so a request that fails also has to be waited out.
    smsCode::startCoolDown();
    checkBtnEnabled();
    request(smsCode::query(smsCode::accountOf(phone)),
            [](const Json& reply) { showToast(messageOf(reply), replySeconds); });
    // The question rolls the mark over to today, so it must come first.
    dailyGates().clickedBindingLayerOTPToday();
    dailyGates().setBindingLayerOTPClickedToday();
}

// Does not change the title itself: the first countDown, a second later, does. Of the 360 seconds
// the button then shows about "OTP(359)".
void BandingLayer::checkBtnEnabled() {
    const bool ready = smsCode::coolDownLeft(coolDownSeconds) == 0;
    codeButton_->setEnabled(ready);
    if (!ready) {
        every(
            1, [this] { countDown(); }, countdownKey);
    }
}

void BandingLayer::countDown() {
    // The time left is asked for anew at each tick instead of being counted here, so a late or
    // missed tick does not make the display drift.
    if (const auto left = smsCode::coolDownLeft(coolDownSeconds); left > 0) {
        codeButton_->setTitle(fmt::format("OTP({})", left));
        return;
    }
    // Ends the repetition before the button is given back; the next code request schedules it
    // again.
    unschedule(countdownKey);
    codeButton_->setTitle("OTP");
    codeButton_->setEnabled(true);
}

void BandingLayer::confirm() {
    EventClientTrack::getInstance().nBandingSureBegTime = wallClock().now();
    // Any type other than Withdrawal is sent as a payment binding.
    if (type_ == BandingParam::Type::Withdrawal) {
        sendWithdrawBanding();
    } else {
        sendPayBanding();
    }
}

void BandingLayer::sendWithdrawBanding() {
    const auto phone = withoutSpaces(phone_->getText());
    const auto code = withoutSpaces(code_->getText());
    // A missing number is named before a missing code. When no code is needed an empty one passes,
    // and the query carries an empty verificationCode.
    if (phone.empty() || (needsCode_ && code.empty())) {
        showToast(tr(phone.empty() ? "binding_empty" : "binding_no_code"), refusalSeconds);
        return;
    }
    // The code was copied above, so the field can be emptied before the reply. After a refusal the
    // player has to enter a code again.
    fill(*code_, "");
    request(fmt::format("action=SaveWD3Merage1&userid={}&withdrawMobile={}&verificationCode={}", currentUserId(),
                        percentEncode(smsCode::accountOf(phone)), percentEncode(code)),
            std::bind_front(&BandingLayer::onBindingReply, this));
}

void BandingLayer::sendPayBanding() {
    auto* nameBox = panel_->require<TextInput>("edit_name");
    auto* emailBox = panel_->require<TextInput>("edit_email");
    const auto name = withoutSpaces(nameBox->text());
    const auto email = withoutSpaces(emailBox->text());
    const auto phone = withoutSpaces(phone_->getText());
    // All three fields are required, and one made up of spaces counts as empty because the spaces
    // are already gone.
    if (name.empty() || email.empty() || phone.empty()) {
        showToast(tr("binding_empty"), refusalSeconds);
        return;
    }
    // Name and mail are cleared whatever the reply will be, while the phone number stays for
    // another try.
    nameBox->setText("");
    emailBox->setText("");
    request(fmt::format("action=SavePay3Merage1&userid={}&payName={}&payEmail={}&payMobile={}", currentUserId(),
                        percentEncode(name), percentEncode(email), percentEncode(smsCode::accountOf(phone))),
            std::bind_front(&BandingLayer::onBindingReply, this));
}

void BandingLayer::request(std::string query, std::function<void(const Json&)> onReply) {
    showPopWait();
    doHttpRequest(yl::webApiUrl(), "GET", std::move(query),
                  [this, onReply = std::move(onReply)](RequestState state, const Json& data, const std::string&) {
                      // Done for every outcome, before the state is looked at, so a failed request
                      // does not leave the waiting panel up. In that case onReply is not called
                      // and the player gets no message.
                      dismissPopWait();
                      // Recorded for each answered request, including the one for a code.
                      EventClientTrack::record(BINDING_BINDING_TIME);
                      if (state == RequestState::Success && !data.isNull()) {
                          onReply(data);
                      }
                  });
}

void BandingLayer::onBindingReply(const Json& reply) {
    if (reply["code"].integer() == 1) {
        showToast(tr("binding_done"), replySeconds);
        EventClientTrack::record(BINDING_SUCCESS_TIP);
        sendClientNotify(yl::CLIENT_MSG_GETUSERINFO);
        // The owner hears true for a withdrawal alone. A payment binding reports false here even
        // though it was saved.
        finish(type_ == BandingParam::Type::Withdrawal);
        return;
    }
    const auto message = messageOf(reply);
    // Compares the server's own wording, so a change of text there would end the event but not the
    // toast. Other messages are shown without an event, and the layer stays open for another try.
    if (message == "Verify Code Error") {
        EventClientTrack::record(BINDING_FAILD_TIP);
    } else if (message == "Email Verification Failed") {
        EventClientTrack::record(BINDING_ENTER_MAIL_ERROR);
    }
    showToast(message, replySeconds);
}

} // namespace zandrel
