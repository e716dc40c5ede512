/*
 * Splits a packet into its header and body and hands out the body field by field. Byte ranges and
 * texts go through `readbytes`, which clamps to what is left and moves the shared position.
 */
#include "protocol/InputStream.h"

#include "protocol/WireText.h"

#include <algorithm>

namespace zandrel {

InputStream::InputStream(std::span<const std::uint8_t> packet) : packet_(packet) {
    if (packet.size() < PacketHeader::size) {
        throw TruncatedPacket("a packet is shorter than its header");
    }
    std::memcpy(&header_, packet.data(), PacketHeader::size);
}

InputStream::InputStream(std::span<const std::uint8_t> content, Headerless)
    : packet_(content), position_(0), headerless_(true) {}

std::size_t InputStream::getlen() const {
    if (headerless_) {
        return packet_.size();
    }
    // A stated size below the header's counts as an empty body; the unsigned subtraction would
    // otherwise wrap.
    return std::max<std::size_t>(header_.packetSize, PacketHeader::size) - PacketHeader::size;
}

std::optional<bool> InputStream::readbool() {
    const auto byte = readbyte();
    return byte ? std::optional(*byte != 0) : std::nullopt;
}

std::optional<std::string> InputStream::readstring(std::size_t characters) {
    // Capping before the multiplication keeps a huge count from overflowing. Asked for 32
    // characters with 10 bytes left, it requests 20 bytes and gets 10.
    const auto field = readbytes(std::min(characters, remaining()) * wireCharSize);
    if (characters > 0 && field.size() < wireCharSize) {
        return std::nullopt;
    }
    return decodeWireText(field);
}

std::optional<std::string> InputStream::readstring() {
    return readstring(PacketHeader::maxPacketSize);
}

std::span<const std::uint8_t> InputStream::readbytes(std::size_t count) {
    const auto bytes = packet_.subspan(position_, std::min(count, remaining()));
    position_ += bytes.size();
    return bytes;
}

std::string InputStream::readByteText() {
    const auto bytes = readbytes(remaining());
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}

} // namespace zandrel
