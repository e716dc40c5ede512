#include "protocol/OutPutStream.h"

#include "protocol/WireText.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace zandrel {

OutPutStream::OutPutStream(std::size_t bodySize) {
    resize(PacketHeader::size + bodySize);
}

OutPutStream::OutPutStream(std::uint16_t main, std::uint16_t sub, std::size_t bodySize) : OutPutStream(bodySize) {
    setcmdinfo(main, sub);
}

void OutPutStream::setcmdinfo(std::uint16_t main, std::uint16_t sub) {
    if (hasCommand_) {
        return;
    }
    hasCommand_ = true;
    header_.main = main;
    header_.sub = sub;
    writeHeader();
}

void OutPutStream::pushstring(std::string_view text, std::size_t characters) {
    encodeWireText(text, claim(characters * wireCharSize));
}

void OutPutStream::pushbytes(std::span<const std::uint8_t> bytes) {
    std::ranges::copy(bytes, claim(bytes.size()).begin());
}

void OutPutStream::pushByteText(std::string_view text) {
    std::ranges::copy(text, claim(text.size()).begin());
}

std::span<std::uint8_t> OutPutStream::claim(std::size_t count) {
    if (position_ + count > bytes_.size()) {
        resize(position_ + count);
    }
    position_ += count;
    return std::span(bytes_).subspan(position_ - count, count);
}

void OutPutStream::resize(std::size_t packetSize) {
    if (packetSize > PacketHeader::maxPacketSize) {
        throw std::length_error(fmt::format("a packet of {} bytes does not fit its size field", packetSize));
    }
    bytes_.resize(packetSize);
    header_.packetSize = static_cast<std::uint16_t>(packetSize);
    writeHeader();
}

void OutPutStream::writeHeader() {
    std::memcpy(bytes_.data(), &header_, PacketHeader::size);
}

} // namespace zandrel
