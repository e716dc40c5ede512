/*
 * Answers the client's reports on the web server. Tracking calls must carry the right sign and
 * error logs must decode as Base64, or they are refused with a flag in the journal; a crash report
 * is accepted without a look at its content.
 */
#include "sandbox/reports/Reports.h"

#include "engine/io/Digest.h"
#include "engine/io/Encoding.h"

namespace zandrel::sandbox {

Reports::Reports(Sandbox& sandbox) : sandbox_(sandbox) {
    auto& web = sandbox.web();
    web.action("getddownloadlog", std::bind_front(&Reports::track, this));
    web.action("addapperrlog", std::bind_front(&Reports::logError, this));
    web.route("/reportCrash", [](const WebCall&) { return ServedReply{.body = success().dump()}; });
}

Json Reports::track(const WebCall& call) {
    // The sign is the MD5 of the trigger id, a literal 0 and the salt, joined in that order with
    // nothing between.
    const auto sign = md5Hex(call.text("trigger_id") + "0" + sandbox_.setting("trackingSalt"));
    return call.text("sign") == sign ? success() : refuse(call, "wrong sign");
}

Json Reports::logError(const WebCall& call) {
    return base64Decode(call.text("err")) ? success() : refuse(call, "the text is not Base64");
}

Json Reports::refuse(const WebCall& call, std::string_view why) {
    sandbox_.journal().flag(fmt::format("{} {}: {}", WebServer::name, call.text("action"), why));
    return failure(why);
}

} // namespace zandrel::sandbox
