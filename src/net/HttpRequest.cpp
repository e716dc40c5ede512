/*
 * Takes a web request from sending to its end. Subscribing registers and sends it, and the answer
 * becomes one call of the handler or none. An answer and a cancellation both end in `finish`,
 * which drops the handler, the view and the registry entry, so nothing can be sent or delivered
 * afterwards.
 */
#include "net/HttpRequest.h"

#include "engine/io/HttpClient.h"
#include "net/HttpUtils.h"

namespace zandrel {

namespace {

bool isSuccess(int status) {
    return status >= 200 && status <= 207;
}

// Status 503 gives "server error", 404 gives "message error", and 302 or 0 gives "unknown error".
const char* failureText(int status) {
    if (status >= 500) {
        return "server error";
    }
    return status >= 400 ? "message error" : "unknown error";
}

} // namespace

HttpRequest::HttpRequest(std::string method, std::string url, std::string params, std::uint64_t seedSign)
    : method_(std::move(method)), url_(std::move(url)), params_(std::move(params)), seedSign_(seedSign) {}

HttpRequest& HttpRequest::setUrl(std::string url) {
    url_ = std::move(url);
    return *this;
}

HttpRequest& HttpRequest::setMethod(std::string method) {
    method_ = std::move(method);
    return *this;
}

HttpRequest& HttpRequest::setParams(std::string params) {
    params_ = std::move(params);
    return *this;
}

HttpRequest& HttpRequest::setTimeOut(double seconds) {
    timeOut_ = seconds;
    return *this;
}

HttpRequest& HttpRequest::bind(Anchor& view, ViewState state) {
    view_ = view;
    viewTie_.cut();
    if (state == ViewState::onExit) {
        viewTie_ = view.tie([this] { unsubscribe(); }, Anchor::Order::Last);
    }
    return *this;
}

HttpRequest& HttpRequest::subscribe(Handler handler) {
    if (handler && !call_ && !finished_) {
        handler_ = std::move(handler);
        // Registered before sending, so that even an immediate answer finds an entry to remove.
        HttpUtils::getInstance().addRequest(shared_from_this());
        send();
    }
    return *this;
}

void HttpRequest::send() {
    if (call_ || finished_) {
        return;
    }
    HttpCall call{.url = url_, .timeout = timeOut_};
    if (method_ == "POST" || method_ == "post") {
        call.method = "POST";
        call.body = params_;
    } else if (!params_.empty()) {
        call.url += "?" + params_;
    }
    // The callback holds the request, which keeps an unregistered one alive until its answer.
    call_ = http().send(std::move(call),
                        [self = shared_from_this()](const HttpResponse& response) { self->onAnswer(response); });
}

void HttpRequest::unsubscribe() {
    if (finished_) {
        return;
    }
    // The registry may hold the last other pointer, and `finish` removes it.
    const auto self = shared_from_this();
    if (call_) {
        http().abort(*call_);
    }
    finish();
}

void HttpRequest::onAnswer(const HttpResponse& response) {
    status_ = response.status;
    // Copied first, because `finish` clears both the view and the handler.
    const Handler handler = view_ ? handler_ : nullptr;
    finish();
    if (!handler) {
        return;
    }
    if (!isSuccess(status_)) {
        // Built from `url_`, not from the address sent, which keeps the query out of the message.
        handler(RequestState::Faild, {}, failureText(status_) + url_);
    } else if (const auto reply = Json::parse(response.body)) {
        handler(RequestState::Success, *reply, {});
    } else if (!response.body.empty()) {
        handler(RequestState::ParseFail, response.body, "Json Response error");
    }
}

void HttpRequest::finish() {
    finished_ = true;
    handler_ = nullptr;
    view_.reset();
    viewTie_.cut();
    if (auto* registry = HttpUtils::findInstance()) {
        registry->removeRequest(seedSign_);
    }
}

} // namespace zandrel
