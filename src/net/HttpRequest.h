#pragma once

#include "engine/core/Anchor.h"
#include "engine/io/Json.h"
#include "net/HttpReply.h"

#include <functional>

namespace zandrel {

struct HttpResponse;

enum class ViewState { onEnter, onEnterTransitionFinish, onExit, onExitTransitionStart, onCleanup };

/// One JSON web request, made by `HttpUtils::newRequest` and sent once. It keeps itself until it has finished:
///
///     HttpUtils::getInstance().newRequest("GET", url, query)->bind(*this).subscribe(handler);
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Handler = HttpReplyHandler;

    HttpRequest(std::string method, std::string url, std::string params, std::uint64_t seedSign);

    HttpRequest& setUrl(std::string url);
    HttpRequest& setMethod(std::string method);
    /// The query of a GET, or the body of a POST.
    HttpRequest& setParams(std::string params);
    HttpRequest& setTimeOut(double seconds);
    /// The request's key in the registry.
    std::uint64_t getSeedSign() const { return seedSign_; }
    /// The HTTP status; 0 until an answer has come.
    int getRequestState() const { return status_; }

    /// Only a request bound to a view that still exists delivers its result, so the handler may capture that view.
    /// With `onExit` the view's end cancels the request, after the view's own hooks.
    HttpRequest& bind(Anchor& view, ViewState state = ViewState::onExit);
    /// Registers and sends. An empty handler sends nothing; a successful answer without a body calls none.
    HttpRequest& subscribe(Handler handler);
    /// Sends without registering, for a request whose answer nobody needs.
    void send();
    /// Cancels an unfinished request. Its handler is not called.
    void unsubscribe();

private:
    void onAnswer(const HttpResponse& response);
    void finish();

    std::string method_;
    std::string url_;
    std::string params_;
    std::uint64_t seedSign_;
    double timeOut_ = 0;
    int status_ = 0;
    std::optional<std::uint64_t> call_;
    bool finished_ = false;
    Weak<Anchor> view_;
    Anchor::Tie viewTie_;
    Handler handler_;
};

} // namespace zandrel
