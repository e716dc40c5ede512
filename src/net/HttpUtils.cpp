/*
 * Numbers new requests, gives them the current timeout, and holds registered ones until they end.
 */
#include "net/HttpUtils.h"

namespace zandrel {

std::shared_ptr<HttpRequest> HttpUtils::newRequest(std::string method, std::string url, std::string params) {
    auto request = std::make_shared<HttpRequest>(std::move(method), std::move(url), std::move(params), ++requestIndex_);
    request->setTimeOut(globalTimeOut_);
    return request;
}

void HttpUtils::addRequest(std::shared_ptr<HttpRequest> request) {
    const std::uint64_t seedSign = request->getSeedSign();
    requests_[seedSign] = std::move(request);
}

void HttpUtils::unDispose() {
    // The map is emptied first, since each `unsubscribe` calls `removeRequest`, which would
    // otherwise erase entries during the walk.
    for (const auto& [seedSign, request] : std::exchange(requests_, {})) {
        request->unsubscribe();
    }
}

} // namespace zandrel
