#pragma once

#include "engine/io/Reactor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zandrel {

struct ServedRequest {
    std::string method;
    /// Decoded, without the query.
    std::string path;
    /// As it was sent, without the "?".
    std::string query;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct ServedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
    /// When given, sent as it stands in place of the reply that the rest describes: status line, headers and body,
    /// whether or not they make a sound reply.
    std::optional<std::string> raw;
};

/// The reply as it goes on the wire, with its body or without (to a HEAD request).
std::string serialise(const ServedReply& reply, bool withBody = true);

/// A small HTTP/1.1 server on 127.0.0.1, one request a connection. It must not outlive its reactor.
class HttpServer {
public:
    /// Answers one request: at once, later or never. A status of 0 cuts the link without an answer.
    using Respond = std::function<void(const ServedReply&)>;
    using Handler = std::function<void(const ServedRequest&, Respond)>;

    /// Port 0 picks a free one. Throws std::runtime_error, naming the port, when it is taken.
    HttpServer(Reactor& reactor, std::uint16_t port, Handler handler);
    ~HttpServer();

    std::uint16_t port() const;
    /// "http://127.0.0.1:PORT"
    std::string url() const;
    void setAccepting(bool accepting);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace zandrel
