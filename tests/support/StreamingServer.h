#pragma once

#include "engine/core/Runtime.h"
#include "engine/io/Reactor.h"
#include "engine/io/TcpStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

/// An HTTP server on loopback that answers every request with a body that comes as slowly, or runs as long, as a test
/// needs: `piece` bytes every `interval` seconds of the engine's clock, up to `total` bytes or without end. It names no
/// length unless told to, and counts what it has sent.
class StreamingServer {
public:
    struct Body {
        std::size_t piece = 1;
        double interval = 1;
        std::optional<std::int64_t> total{};
        std::optional<std::int64_t> contentLength{};
    };

    explicit StreamingServer(Body body)
        : body_(body),
          listener_(*reactor(), 0, [this](std::unique_ptr<TcpStream> stream) { accept(std::move(stream)); }),
          ticks_(scheduler().every(body.interval, [this] { sendPieces(); })) {}

    [[nodiscard]] std::string url() const { return fmt::format("http://127.0.0.1:{}/", listener_.port()); }
    /// Of the bodies, all links together.
    [[nodiscard]] std::int64_t sent() const { return sent_; }
    [[nodiscard]] std::size_t links() const { return accepted_; }

private:
    struct Link {
        std::unique_ptr<TcpStream> stream;
        std::int64_t sent = 0;
    };

    void accept(std::unique_ptr<TcpStream> stream) {
        stream->start({});
        const auto length =
            body_.contentLength ? fmt::format("Content-Length: {}\r\n", *body_.contentLength) : std::string();
        stream->write(asBytes(fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\n{}\r\n", length)));
        links_.push_back({std::move(stream)});
        ++accepted_;
    }

    void sendPieces() {
        const std::string_view piece = piece_;
        for (auto& link : links_) {
            auto size = static_cast<std::int64_t>(piece.size());
            if (body_.total) {
                size = std::min(size, *body_.total - link.sent);
            }
            if (size <= 0 || !link.stream->write(asBytes(piece.substr(0, static_cast<std::size_t>(size))))) {
                link.stream->close();
                link.stream.reset();
                continue;
            }
            link.sent += size;
            sent_ += size;
        }
        std::erase_if(links_, [](const Link& link) { return !link.stream || !link.stream->isOpen(); });
    }

    Body body_;
    std::string piece_ = std::string(body_.piece, 'x');
    std::vector<Link> links_;
    std::int64_t sent_ = 0;
    std::size_t accepted_ = 0;
    TcpListener listener_;
    Subscription ticks_;
};

} // namespace zandrel
