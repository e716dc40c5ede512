#pragma once

#include "protocol/PacketHeader.h"

#include <span>
#include <string_view>
#include <vector>

namespace zandrel {

/// Builds one packet. The body is never shorter than declared: what was not pushed is zeros. When more is pushed,
/// the header carries the real size. A packet that would not fit its size field throws `std::length_error`.
class OutPutStream {
public:
    explicit OutPutStream(std::size_t bodySize = 0);
    OutPutStream(std::uint16_t main, std::uint16_t sub, std::size_t bodySize = 0);

    /// Only the first call counts.
    void setcmdinfo(std::uint16_t main, std::uint16_t sub);
    std::uint16_t getmain() const { return header_.main; }
    std::uint16_t getsub() const { return header_.sub; }

    template <typename Number>
    void push(Number value) {
        pushbytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

    void pushbool(bool value = false) { push(value); }
    void pushbyte(std::uint8_t value = 0) { push(value); }
    void pushword(std::uint16_t value = 0) { push(value); }
    void pushshort(std::int16_t value = 0) { push(value); }
    void pushint(std::int32_t value = 0) { push(value); }
    void pushdword(std::uint32_t value = 0) { push(value); }
    void pushfloat(float value = 0) { push(value); }
    void pushdouble(double value = 0) { push(value); }
    void pushscore(std::int64_t value = 0) { push(value); }

    /// A text field of `characters`. A longer text is cut at a whole character.
    void pushstring(std::string_view text, std::size_t characters);
    void pushbytes(std::span<const std::uint8_t> bytes);
    /// The bytes of `text` as they are, with no terminator: the form of a JSON body.
    void pushByteText(std::string_view text);

    /// The whole packet. The view is good until the builder is changed or goes.
    std::span<const std::uint8_t> build() const { return bytes_; }

private:
    std::span<std::uint8_t> claim(std::size_t count);
    void resize(std::size_t packetSize);
    void writeHeader();

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = PacketHeader::size;
    PacketHeader header_;
    bool hasCommand_ = false;
};

using CCmd_Data = OutPutStream;

} // namespace zandrel
