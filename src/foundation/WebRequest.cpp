/*
 * Sends a web request and hands the reply to a callback. Both entry points build the call with
 * callOf and end in answer, which decodes the body; onHttpJsionTable also sets a timer that
 * competes with the reply.
 */
#include "foundation/WebRequest.h"

#include "engine/core/Runtime.h"
#include "engine/io/HttpClient.h"

namespace zandrel::appdf {
namespace {

constexpr double timeoutSeconds = 30;
constexpr int firstGoodStatus = 200;
constexpr int lastGoodStatus = 206;

bool isPost(const std::string& method) {
    return method == "POST" || method == "post";
}

// Any method but "POST" and "post" puts the parameters behind a "?", so the address must not hold
// a query of its own.
HttpCall callOf(const std::string& url, const std::string& method, const std::string& params) {
    if (isPost(method)) {
        return {.method = "POST", .url = url, .body = params, .timeout = 0};
    }
    return {.url = params.empty() ? url : url + "?" + params, .timeout = 0};
}

void answer(const std::string& url, const HttpResponse& response, const JsonCallback& callback) {
    // A query may hold the session credential.
    const auto loggedUrl = url.substr(0, url.find('?'));
    std::optional<std::string> body;
    std::optional<Json> decoded;
    if (response.status >= firstGoodStatus && response.status <= lastGoodStatus) {
        body = response.body;
        decoded = Json::parse(*body);
    }
    if (!decoded) {
        log::info("no JSON reply from {}: status {}", loggedUrl, response.status);
    }
    if (callback) {
        callback(decoded, body);
    }
}

} // namespace

void onHttpJsionTable(const std::string& url, const std::string& method, const std::string& params,
                      JsonCallback callback) {
    auto call = callOf(url, method, params);
    if (isPost(method)) {
        call.headers.emplace_back("Content-Type: application/json");
    } else {
        // Parameters "a=1" already brought the "?", so "&t=" follows them; without any, "?t="
        // opens the query. The changing time keeps a cache from taking two requests for the same.
        call.url += fmt::format("{}t={}", params.empty() ? '?' : '&', wallClock().nowMillis());
    }

    // The handler owns the timer, so whichever of the two comes first ends the other.
    const auto timer = std::make_shared<Subscription>();
    // The handler needs the timer and the timer needs the request's id, so an empty subscription
    // is shared first and filled after sending. This relies on the reply coming after send has
    // returned.
    const auto id = http().send(std::move(call), [url, callback, timer](const HttpResponse& response) {
        timer->cancel();
        answer(url, response, callback);
    });
    *timer = scheduler().after(timeoutSeconds, [id, callback] {
        log::info("onJsionTable old timeout!");
        // The request ends before the callback runs, so a late reply cannot call it again.
        http().abort(id);
        if (callback) {
            callback(std::nullopt, timeoutResponse);
        }
    });
}

void onHttpJsionTableEX(const std::string& url, const std::string& method, const std::string& params,
                        JsonCallback callback) {
    http().send(callOf(url, method, params), [url, callback = std::move(callback)](const HttpResponse& response) {
        answer(url, response, callback);
    });
}

} // namespace zandrel::appdf
