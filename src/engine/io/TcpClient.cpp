#include "engine/io/TcpClient.h"

#include "engine/core/Runtime.h"
#include "engine/io/TcpStream.h"

#include <cerrno>

namespace zandrel {
namespace {

/// Of bytes that wait for `dispatch`.
constexpr std::size_t maxBacklog = 16 << 20;

} // namespace

struct TcpClient::Link {
    void answer(int status) {
        timeout.cancel();
        connectAnswer = status;
        if (status != 0) {
            stream.reset();
        }
    }

    void receive(ByteView bytes) {
        raw.insert(raw.end(), bytes.begin(), bytes.end());
        if (raw.size() + frames.buffered() > maxBacklog) {
            // What waits is the flood itself. Delivered first, it would hold back the loss, and with it any new
            // link, for as long as the pump takes to work through it.
            raw = {};
            frames = FrameReader(framing);
            lose(ENOBUFS);
        }
    }

    void lose(int status) {
        stream.reset();
        loss = status;
    }

    std::optional<TcpEvent> nextEvent() {
        if (const auto status = std::exchange(connectAnswer, {})) {
            open = *status == 0;
            return TcpEvent{TcpEvent::Kind::ConnectAnswer, *status};
        }
        if (!open) {
            return std::nullopt;
        }
        // Deciphered only now: bytes can arrive before the connect answer has started the cipher.
        if (!raw.empty()) {
            if (cipher) {
                cipher->decipher(raw);
            }
            frames.feed(std::exchange(raw, {}));
        }
        if (auto frame = frames.next()) {
            return TcpEvent{TcpEvent::Kind::Packet, 0, std::move(*frame)};
        }
        if (frames.broken()) {
            lose(EPROTO);
        }
        open = !loss;
        return loss ? std::optional(TcpEvent{TcpEvent::Kind::ConnectionLost, *loss}) : std::nullopt;
    }

    /// False only when nextEvent would find nothing. A part of a frame counts, as it cannot be told from a whole one
    /// before the bytes are deciphered.
    [[nodiscard]] bool hasEvents() const {
        return connectAnswer || (open && (!raw.empty() || frames.buffered() > 0 || frames.broken() || loss));
    }

    std::shared_ptr<Reactor> sockets = reactor();
    std::unique_ptr<TcpStream> stream;
    Handler handler;
    Subscription timeout;
    std::unique_ptr<ChannelCipher> cipher;
    Bytes raw;
    Framing framing;
    FrameReader frames;
    std::optional<int> connectAnswer;
    std::optional<int> loss;
    bool open = false;
};

TcpClient::TcpClient(TcpOptions options) : options_(options) {}

TcpClient::~TcpClient() {
    close();
}

void TcpClient::open(const std::string& host, std::uint16_t port, Handler handler) {
    close();
    link_ = std::make_shared<Link>();
    Link* link = link_.get();
    link->handler = std::move(handler);
    link->framing = options_.framing;
    link->frames = FrameReader(options_.framing);
    link->timeout = scheduler().after(options_.connectTimeout, [link] { link->answer(ETIMEDOUT); });
    link->stream = TcpStream::connect(*link->sockets, host, port,
                                      {.onConnected = [link](int status) { link->answer(status); },
                                       .onData = [link](ByteView bytes) { link->receive(bytes); },
                                       .onClosed = [link](int status) { link->lose(status); }});
}

void TcpClient::startCipher(std::unique_ptr<ChannelCipher> cipher) {
    if (link_) {
        link_->cipher = std::move(cipher);
    }
}

bool TcpClient::isOpen() const {
    return link_ && link_->open;
}

bool TcpClient::write(ByteView bytes) {
    if (!isOpen() || !link_->stream) {
        return false;
    }
    Bytes outgoing(bytes.begin(), bytes.end());
    if (link_->cipher) {
        link_->cipher->encipher(outgoing);
    }
    return link_->stream->write(outgoing);
}

void TcpClient::close() {
    if (const auto link = std::exchange(link_, nullptr)) {
        link->open = false;
        link->connectAnswer.reset();
        link->timeout.cancel();
        link->stream.reset();
    }
}

void TcpClient::dispatch(std::size_t limit) {
    // Only this copy is used below, since the handler may destroy the client.
    const auto link = link_;
    for (; link && limit > 0; --limit) {
        const auto event = link->nextEvent();
        if (!event) {
            return;
        }
        link->handler(*event);
    }
}

bool TcpClient::hasEvents() const {
    return link_ && link_->hasEvents();
}

} // namespace zandrel
