/*
 * Runs the countdown of a one-time-code button and prepares the texts of the code request. While
 * the shared cool-down lasts, a tick each second shows what is left; outside it the phone rule
 * decides whether the button is enabled. Every tick reads the cool-down anew instead of counting
 * down itself, so a late tick does not make the title drift.
 */
#include "login/CodeButton.h"

#include "account/SmsCode.h"
#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "engine/widgets/Button.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Text.h"
#include "presentation/Toast.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* countdownKey = "countdown";
constexpr std::size_t leastPhoneLength = 10;
constexpr double refusalSeconds = 1.5;

} // namespace

CodeButton::CodeButton(Button& button, std::function<std::string()> phoneText)
    : button_(button), phoneText_(std::move(phoneText)) {}

void CodeButton::checkBtnEnabled() {
    if (smsCode::coolDownLeft(coolDownSeconds) == 0) {
        checkBtnEnabledByMobile();
        return;
    }
    button_.setEnabled(false);
    counting_ = true;
    // The key lets stop() cancel exactly this schedule on the button.
    button_.every(
        1, [this] { tick(); }, countdownKey);
}

void CodeButton::checkBtnEnabledByMobile() {
    // Keeps an edit of the phone from enabling the button in the middle of a countdown.
    if (counting_) {
        return;
    }
    // Without a phone rule the button is enabled at once; with one, nine characters leave it
    // disabled and ten enable it.
    button_.setEnabled(!phoneText_ || phoneText_().size() >= leastPhoneLength);
}

void CodeButton::stop() {
    button_.unschedule(countdownKey);
    counting_ = false;
}

void CodeButton::tick() {
    if (const auto left = smsCode::coolDownLeft(coolDownSeconds); left > 0) {
        button_.setTitle(fmt::format("OTP({})", left));
        return;
    }
    // stop() clears `counting_`, without which checkBtnEnabledByMobile() would return early and
    // leave the button disabled.
    stop();
    button_.setTitle("OTP");
    checkBtnEnabledByMobile();
}

namespace phoneCode {

std::string withoutSpaces(const std::string& text) {
    return ExternalFun::replaceAll(text, " ", "");
}

std::optional<std::string> checkedNumber(const std::string& typed) {
    // Spaces go before the check, so "12345 67890" passes and comes back as "1234567890". Other
    // separators stay in and fail it.
    auto number = withoutSpaces(typed);
    if (!ExternalFun::isPhoneNum(number)) {
        showToast(tr("Wrong phone number"), refusalSeconds);
        return std::nullopt;
    }
    return number;
}

std::string unsignedQuery(const std::string& account) {
    // The account is percent-encoded so that a character such as "+" or "&" in it cannot alter the
    // query.
    return fmt::format("action=getcode_new&Mobile={}&type=2&ClientType={}", percentEncode(account),
                       clientConfig().ClientType);
}

std::string unsignedReplyText(const Json& reply) {
    const auto text = smsCode::replyText(reply);
    if (text.empty()) {
        return text;
    }
    // The code is added only to an existing text: "Sent" with ercode 5 becomes "Sent-5", while a
    // code without text yields nothing.
    if (const auto code = reply["ercode"].text()) {
        return fmt::format("{}-{}", text, *code);
    }
    return text;
}

} // namespace phoneCode
} // namespace zandrel
