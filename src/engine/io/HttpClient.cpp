/*
 * Drives all HTTP calls through one curl multi handle, without blocking the frame loop. Each poll
 * first moves bytes and marks ended transfers, then checks time limits and runs handlers. Keeping
 * these steps apart means that result handlers run outside curl and may send or abort calls.
 */
#include "engine/io/HttpClient.h"
#include "engine/core/Log.h"

#include "engine/core/Runtime.h"
#include "engine/io/HttpTransfer.h"

namespace zandrel {

// Members are destroyed from last to first: polling stops, then the transfers leave the multi
// handle, then that handle is freed.
struct HttpClient::State {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
    /// In the order they were sent.
    std::map<Id, std::shared_ptr<HttpTransfer>> transfers;
    Id lastId = 0;
    Subscription poll;
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
    state_->poll = runtime().onPoll.connect([this] {
        transfer();
        deliver();
    });
}

HttpClient::~HttpClient() = default;

HttpClient::Id HttpClient::send(HttpCall call, Handler handler) {
    // A query may hold a credential, so no more of it is logged than a leading action.
    const bool hasAction = call.url.find("?action=") != std::string::npos;
    log::debug("{} {}", call.method, std::string_view(call.url).substr(0, call.url.find(hasAction ? '&' : '?')));
    // A transfer that fails while being set up is stored as well, already finished, so its handler
    // still waits for a later `deliver`.
    state_->transfers[++state_->lastId] =
        std::make_shared<HttpTransfer>(state_->multi.get(), std::move(call), std::move(handler), scheduler().now());
    return state_->lastId;
}

HttpClient::Id HttpClient::remoteSize(std::string url, std::function<void(std::optional<std::int64_t>)> handler) {
    return send({.method = "HEAD", .url = std::move(url)}, [handler = std::move(handler)](const HttpResponse& reply) {
        handler(reply.ok() ? reply.contentLength : std::nullopt);
    });
}

void HttpClient::abort(Id id) {
    // Taken out first: what the handler holds may abort other calls as it ends.
    const auto aborted = state_->transfers.extract(id);
}

bool HttpClient::isPending(Id id) const {
    return state_->transfers.contains(id);
}

std::size_t HttpClient::pendingCount() const {
    return state_->transfers.size();
}

bool HttpClient::transfer() {
    if (state_->transfers.empty()) {
        return false;
    }
    int remaining = 0;
    curl_multi_perform(state_->multi.get(), &remaining);
    bool moved = false;
    for (const auto& [id, transfer] : state_->transfers) {
        moved |= transfer->noteActivity(scheduler().now());
    }
    while (const CURLMsg* pending = curl_multi_info_read(state_->multi.get(), &remaining)) {
        // Copied because `finish` removes the handle from the multi, after which curl's message is
        // no longer valid.
        const CURLMsg message = *pending;
        for (const auto& [id, transfer] : state_->transfers) {
            if (message.msg == CURLMSG_DONE && transfer->owns(message.easy_handle)) {
                transfer->finish(message.data.result);
                moved = true;
            }
        }
    }
    return moved;
}

void HttpClient::deliver() {
    // Handlers may change the map, so the loop walks a copy that also keeps each transfer alive.
    // Calls sent meanwhile wait for the next pass.
    const auto snapshot = state_->transfers;
    for (const auto& [id, transfer] : snapshot) {
        transfer->checkTimeouts(scheduler().now());
        if (isPending(id)) {
            transfer->reportProgress();
        }
        // Erasing first makes the call no longer pending inside its own handler. When an earlier
        // handler or its own progress notice aborted it, nothing is erased and no result is
        // reported.
        if (transfer->isFinished() && state_->transfers.erase(id) > 0) {
            transfer->reportResult();
        }
    }
}

HttpClient& http() {
    return runtime().obtain<HttpClient>();
}

} // namespace zandrel
