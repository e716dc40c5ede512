/*
 * Gathers the bytes of each connection until a request is whole, passes it to the handler, then
 * writes the reply and closes the link. An Exchange does this for one connection: receive calls
 * readHead until the head is in, waits for the body, and calls the handler once. The answer comes
 * back through respond, at once or later. The server's State keeps the exchanges alive, and
 * finished ones go when the next client connects.
 */
#include "sandbox/core/HttpServer.h"

#include "engine/io/Encoding.h"
#include "engine/io/Json.h"
#include "engine/io/TcpStream.h"

#include <cctype>
#include <sstream>

namespace zandrel {
namespace {

constexpr std::string_view endOfHead = "\r\n\r\n";
constexpr std::size_t maxHeadSize = 1 << 20;
constexpr std::int64_t maxBodySize = 64 << 20;
constexpr int badRequest = 400;

std::optional<ServedRequest> parseHead(const std::string& head) {
    std::istringstream lines(head);
    ServedRequest request;
    std::string target;
    std::string line;
    if (!(lines >> request.method >> target >> line) || !target.starts_with('/') || !line.starts_with("HTTP/")) {
        return std::nullopt;
    }
    // Without a "?" the find gives npos, so min makes the whole target the path and, below, the
    // query empty. "/a?b=1" gives mark 2, path "/a" and query "b=1".
    const auto mark = std::min(target.find('?'), target.size());
    for (const char c : target.substr(0, mark)) {
        // Only in a query does "+" stand for a space.
        request.path += c == '+' ? "%2B" : std::string(1, c);
    }
    request.path = percentDecode(request.path);
    request.query = target.substr(std::min(mark + 1, target.size()));
    // The std::ws skips the line feed that the previous line left behind. The last header has no
    // "\r", since the head was cut before it, and is read to the end. Of a repeated header the
    // last value stays.
    for (std::string name; std::getline(lines >> std::ws, name, ':') && std::getline(lines, line, '\r');) {
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        request.headers[name] = line.erase(0, line.find_first_not_of(' '));
    }
    return request;
}

// No header means an empty body; a length that is no integer, is negative or exceeds 64 MiB gives
// nullopt.
std::optional<std::size_t> bodySize(const ServedRequest& request) {
    const auto header = request.headers.find("content-length");
    const auto size = header == request.headers.end() ? 0 : Json(header->second).integer().value_or(-1);
    return size >= 0 && size <= maxBodySize ? std::optional<std::size_t>(size) : std::nullopt;
}

} // namespace

std::string serialise(const ServedReply& reply, bool withBody) {
    if (reply.raw) {
        return *reply.raw;
    }
    // The length is that of the body even when withBody is false, since a HEAD reply tells the
    // size that GET would give.
    auto text =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n", reply.status,
                    reply.status < badRequest ? "OK" : "Error", reply.contentType, reply.body.size());
    for (const auto& [name, value] : reply.headers) {
        text += fmt::format("{}: {}\r\n", name, value);
    }
    return text + "\r\n" + (withBody ? reply.body : "");
}

namespace {

/// One connection: its request as it arrives, and its answer.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(std::unique_ptr<TcpStream> stream, HttpServer::Handler handler)
        : stream_(std::move(stream)), handler_(std::move(handler)) {
        stream_->start({.onData = [this](ByteView bytes) { receive(bytes); }});
    }

    bool isOver() const { return !stream_->isOpen(); }

private:
    void receive(ByteView bytes) {
        received_ += asText(bytes);
        if (!request_ && !readHead()) {
            return;
        }
        if (const auto size = *bodySize(*request_); handler_ && received_.size() >= size) {
            const auto self = shared_from_this();
            request_->body = received_.substr(0, size);
            // Emptying handler_ first keeps bytes that come later from starting the request again.
            // The answer holds the exchange only weakly, so a reply that comes after it is gone
            // does nothing.
            std::exchange(handler_, {})(*request_, [weak = weak_from_this()](const ServedReply& reply) {
                if (const auto exchange = weak.lock()) {
                    exchange->respond(reply);
                }
            });
        }
    }

    // False means either that more bytes must come or that the request was refused with 400. A
    // head that has not ended after 1 MiB is refused.
    bool readHead() {
        const auto end = received_.find(endOfHead);
        if (end == std::string::npos && received_.size() <= maxHeadSize) {
            return false;
        }
        request_ = end == std::string::npos ? std::nullopt : parseHead(received_.substr(0, end));
        if (!request_ || !bodySize(*request_)) {
            respond({.status = badRequest});
            return false;
        }
        received_.erase(0, end + endOfHead.size());
        return true;
    }

    void respond(const ServedReply& reply) {
        if (reply.status != 0) {
            stream_->write(asBytes(serialise(reply, !request_ || request_->method != "HEAD")));
        }
        stream_->close();
    }

    std::unique_ptr<TcpStream> stream_;
    HttpServer::Handler handler_;
    std::string received_;
    std::optional<ServedRequest> request_;
};

} // namespace

struct HttpServer::State {
    std::vector<std::shared_ptr<Exchange>> exchanges;
    std::optional<TcpListener> listener;
};

HttpServer::HttpServer(Reactor& reactor, std::uint16_t port, Handler handler) : state_(std::make_shared<State>()) {
    state_->listener.emplace(reactor, port, [this, handler = std::move(handler)](std::unique_ptr<TcpStream> stream) {
        std::erase_if(state_->exchanges, std::mem_fn(&Exchange::isOver));
        // Each exchange gets its own copy of the handler, because it empties that copy after one
        // request.
        state_->exchanges.push_back(std::make_shared<Exchange>(std::move(stream), handler));
    });
}

HttpServer::~HttpServer() = default;

std::uint16_t HttpServer::port() const {
    return state_->listener->port();
}

std::string HttpServer::url() const {
    return fmt::format("http://127.0.0.1:{}", port());
}

void HttpServer::setAccepting(bool accepting) {
    state_->listener->setAccepting(accepting);
}

} // namespace zandrel
