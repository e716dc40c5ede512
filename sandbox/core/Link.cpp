/*
 * Moves bytes between one client's socket and its server. What arrives is deciphered, cut into
 * frames and handed to the server. A packet that leaves goes through the server's prepare, is
 * enciphered, and is either put on the socket or held back in pieces that a timer writes one by
 * one. Each write waits for the sandbox's save.
 */
#include "sandbox/core/Link.h"

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {
namespace {

/// Longer than the client's pump takes to come round, so that it meets each piece alone.
constexpr double secondsBetweenPieces = 0.07;

// A longer setting is cut to the block; a shorter one leaves zeros at the end.
CipherBlock cipherBlock(const Sandbox& sandbox, std::string_view name) {
    const auto text = sandbox.setting(name);
    CipherBlock block{};
    std::copy_n(text.begin(), std::min(text.size(), block.size()), block.begin());
    return block;
}

} // namespace

Link::Link(PacketServer& server, std::unique_ptr<TcpStream> stream)
    : server_(server), stream_(std::move(stream)),
      cipher_(makeChannelCipher(cipherBlock(server.sandbox(), "channelKey"),
                                cipherBlock(server.sandbox(), "channelVector"))) {
    stream_->start({.onData = [this](ByteView bytes) { receive(bytes); }, .onClosed = [this](int) { close(); }});
}

void Link::send(const OutPutStream& packet) {
    if (!isOpen()) {
        return;
    }
    if (auto bytes = server_.prepare(packet)) {
        sendBytes(std::move(*bytes));
    }
}

void Link::sendBytes(Bytes bytes) {
    cipher_->encipher(bytes);
    auto& faults = server_.sandbox().faults();
    if (const auto split = faults.take(Fault::Kind::Split, {server_.name()})) {
        // With amount 3, a packet of 10 bytes goes out as 3 and then 7. The first piece is added
        // to whatever is already held, so the order stays.
        const auto cut = bytes.begin() + std::min(static_cast<std::ptrdiff_t>(split->amount), std::ssize(bytes));
        hold({bytes.begin(), cut}, false);
        hold({cut, bytes.end()}, true);
    } else if (faults.take(Fault::Kind::Join, {server_.name()}) || !held_.empty()) {
        // While pieces are held, later packets join the last one even without a fault; written
        // directly they would overtake it.
        hold(std::move(bytes), false);
    } else {
        put(std::move(bytes));
    }
}

void Link::put(Bytes bytes) {
    server_.sandbox().afterSaving(whileAlive(*this, [this, bytes = std::move(bytes)] { stream_->write(bytes); }));
}

void Link::close() {
    if (!isOpen()) {
        return;
    }
    while (!held_.empty()) {
        writeHeldPiece();
    }
    // What waits for the save would go with the link.
    server_.sandbox().saveBeforeClosing();
    stream_->close();
    // Ends before the signal, so that listeners find the link closed and a second close returns at
    // once.
    lifetime_.end();
    server_.onClosed.emit(*this);
}

void Link::receive(ByteView bytes) {
    Bytes plain(bytes.begin(), bytes.end());
    cipher_->decipher(plain);
    frames_.feed(plain);
    // Handling a frame can close the link; the frames after it are then dropped.
    for (auto frame = frames_.next(); frame && isOpen(); frame = frames_.next()) {
        server_.receive(*this, std::move(*frame));
    }
    if (frames_.broken()) {
        server_.sandbox().journal().flag(server_.name() + ": a packet of impossible size");
        close();
    }
}

void Link::hold(Bytes bytes, bool asNewPiece) {
    if (held_.empty()) {
        pacer_ = server_.sandbox().timers().every(secondsBetweenPieces, [this] { writeHeldPiece(); });
    }
    if (held_.empty() || asNewPiece) {
        held_.emplace_back();
    }
    held_.back().insert(held_.back().end(), bytes.begin(), bytes.end());
}

void Link::writeHeldPiece() {
    put(std::move(held_.front()));
    held_.pop_front();
    if (held_.empty()) {
        pacer_.cancel();
    }
}

} // namespace zandrel::sandbox
