/*
 * Builds the signed query for a one-time code, words its reply, and times the cool-down from one
 * shared moment in the process state, which a logout leaves alone.
 */
#include "account/SmsCode.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "foundation/Language.h"
#include "foundation/Settings.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel::smsCode {

std::string accountOf(std::string_view number) {
    return fmt::format("91{}", number);
}

std::string query(const std::string& account, std::optional<Purpose> purpose) {
    // The digest covers the plain account followed by the key, while the Mobile field carries the
    // account percent-encoded. Purpose::Binding then appends "&type=2".
    const auto signedPart = fmt::format("action=GetCode_New&Mobile={}&Sign={}&ClientType={}", percentEncode(account),
                                        md5Hex(account + settings().SmsSignKey), clientConfig().ClientType);
    return purpose ? fmt::format("{}&type={}", signedPart, static_cast<int>(*purpose)) : signedPart;
}

std::string replyText(const Json& reply) {
    // A count above 0 is a success and 0 an error; a missing or negative one falls through to the
    // server's message.
    if (const auto sent = reply["data"]["rs"].number(); sent && *sent >= 0) {
        return tr(*sent > 0 ? "web_success1" : "web_error1");
    }
    return ExternalFun::getGameLanguage(reply["msg"].text().value_or(""));
}

void startCoolDown() {
    processState().nSMSCodeTime = wallClock().now();
}

std::int64_t coolDownLeft(std::int64_t length) {
    // With a length of 60, a code asked for 45 seconds ago leaves 15, and one from 90 seconds ago
    // gives 0, not -30.
    return std::max<std::int64_t>(0, length - (wallClock().now() - processState().nSMSCodeTime));
}

} // namespace zandrel::smsCode
