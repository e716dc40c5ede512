/*
 * Builds the query parts by which a web request identifies itself: a timestamp with an MD5 digest
 * over it and the web key, or an id with the account's dynamic password.
 */
#include "account/RequestSigner.h"

#include "engine/core/Runtime.h"
#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"
#include "foundation/Settings.h"

namespace zandrel {
namespace {

Signature signNow(const std::string& prefix) {
    // Formatted once, because the text that is sent must be the text that is hashed; a second
    // clock reading could fall in the next second.
    const std::string time = wallClock().localTime().format("%Y%m%d%H%M%S");
    return {time, md5Hex(prefix + settings().webSignKey + time)};
}

} // namespace

std::string RequestSigner::urlUnLoginSignParam() {
    const Signature signature = signNow("");
    return fmt::format("time={}&sign={}", signature.time, signature.sign);
}

Signature RequestSigner::useridSign(std::uint32_t userid) {
    return signNow(std::to_string(userid));
}

std::string RequestSigner::urlUserIdSignParam() const {
    return fmt::format("userid={}&dypass={}", account_.dwUserID, percentEncode(account_.szDynamicPass));
}

std::string RequestSigner::urlGameIdSignParam() const {
    return fmt::format("gameid={}&dypass={}", account_.dwGameID, percentEncode(account_.szDynamicPass));
}

} // namespace zandrel
