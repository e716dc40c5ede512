#pragma once

#include "engine/io/HttpClient.h"

#include <curl/curl.h>

namespace zandrel {

/// One call of the HttpClient, as libcurl sees it. Private to this library.
class HttpTransfer {
public:
    /// `now` is the scheduler's time.
    HttpTransfer(CURLM* multi, HttpCall call, HttpClient::Handler handler, double now);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool owns(const CURL* handle) const { return handle == handle_; }
    bool isFinished() const { return finished_; }
    /// Whether bytes have moved since the last call. A stall's count starts again once `stallBytes` have moved.
    bool noteActivity(double now);
    void finish(CURLcode result);
    void checkTimeouts(double now);

    void reportProgress();
    void reportResult() const;

private:
    static std::size_t receive(char* data, std::size_t, std::size_t size, void* self);
    static curl_socket_t openSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    void configure();
    bool attachUploads();
    void fail(std::string error);
    void detach();

    CURLM* multi_;
    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    curl_mime* form_ = nullptr;
    HttpCall call_;
    HttpClient::Handler handler_;
    HttpResponse response_;
    double startedAt_;
    /// When the bytes counted against a stall began to come, and how many had moved before.
    double activeAt_;
    std::int64_t movedAtActive_ = 0;
    std::int64_t bytesMoved_ = 0;
    std::int64_t received_ = 0;
    std::int64_t reported_ = 0;
    bool finished_ = false;
    bool addressRefused_ = false;
    bool tooLarge_ = false;
};

} // namespace zandrel
