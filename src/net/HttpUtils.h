#pragma once

#include "engine/core/Singleton.h"
#include "net/HttpRequest.h"

#include <map>

namespace zandrel {

/// Makes the view-bound web requests and knows those that are under way.
class HttpUtils : public Singleton<HttpUtils> {
public:
    /// Not yet bound, registered or sent. `params` is the query of a GET or the body of a POST.
    std::shared_ptr<HttpRequest> newRequest(std::string method, std::string url, std::string params = {});

    /// Seconds, for requests made from now on.
    void setGlobalTimeOut(double seconds) { globalTimeOut_ = seconds; }
    double getGlobalTimeOut() const { return globalTimeOut_; }

    void addRequest(std::shared_ptr<HttpRequest> request);
    void removeRequest(std::uint64_t seedSign) { requests_.erase(seedSign); }
    std::size_t requestCount() const { return requests_.size(); }
    /// Cancels every registered request.
    void unDispose();

private:
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> requests_;
    double globalTimeOut_ = 8;
    std::uint64_t requestIndex_ = 0;
};

} // namespace zandrel
