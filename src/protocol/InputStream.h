#pragma once

#include "protocol/PacketHeader.h"

#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace zandrel {

/// A packet ended before a field that cannot be done without.
class TruncatedPacket : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the fields of one packet in order. It only views the bytes, so a copy is cheap and reads on by itself.
/// A read beyond the end of the packet yields no value and leaves nothing to read.
class InputStream {
public:
    /// `packet` starts with its header. Throws `TruncatedPacket` when it is shorter than that.
    explicit InputStream(std::span<const std::uint8_t> packet);
    /// Marks bytes that are a body alone, such as a stored record file, with no header before them.
    struct Headerless {};
    /// Reads `content` from its first byte: `getlen` is its size and `getcurlen` counts from 0.
    InputStream(std::span<const std::uint8_t> content, Headerless);

    std::uint16_t getmain() const { return header_.main; }
    std::uint16_t getsub() const { return header_.sub; }
    /// The body size that the header states.
    std::size_t getlen() const;
    /// The read position, counted from the first byte of the header, or of the content when there is none.
    std::size_t getcurlen() const { return position_; }
    std::size_t remaining() const { return packet_.size() - position_; }

    template <typename Number>
    std::optional<Number> read() {
        if (remaining() < sizeof(Number)) {
            position_ = packet_.size();
            return std::nullopt;
        }
        Number value;
        std::memcpy(&value, packet_.data() + position_, sizeof value);
        position_ += sizeof value;
        return value;
    }

    std::optional<bool> readbool();
    std::optional<std::uint8_t> readbyte() { return read<std::uint8_t>(); }
    std::optional<std::uint16_t> readword() { return read<std::uint16_t>(); }
    std::optional<std::int16_t> readshort() { return read<std::int16_t>(); }
    std::optional<std::int32_t> readint() { return read<std::int32_t>(); }
    std::optional<std::uint32_t> readdword() { return read<std::uint32_t>(); }
    std::optional<float> readfloat() { return read<float>(); }
    std::optional<double> readdouble() { return read<double>(); }
    std::optional<std::int64_t> readscore() { return read<std::int64_t>(); }

    /// A text field of `characters`, or as much of it as the packet holds.
    std::optional<std::string> readstring(std::size_t characters);
    /// The text that runs to the end of the packet.
    std::optional<std::string> readstring();

    /// The next `count` bytes, or as many as there are.
    std::span<const std::uint8_t> readbytes(std::size_t count);
    /// The rest of the packet as one byte a character, up to a zero byte: the form of a JSON body.
    std::string readByteText();

private:
    std::span<const std::uint8_t> packet_;
    PacketHeader header_;
    std::size_t position_ = PacketHeader::size;
    bool headerless_ = false;
};

} // namespace zandrel
