#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace zandrel {

static_assert(std::endian::native == std::endian::little, "the streams copy numbers to and from the wire unchanged");

/// The first bytes of every packet, in both directions.
struct PacketHeader {
    static constexpr std::size_t size = 8;
    static constexpr std::size_t maxPacketSize = 0xFFFF;

    std::uint8_t dataKind = 2;
    std::uint8_t checkCode = 0;
    std::uint16_t packetSize = size; ///< The header included.
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
};
static_assert(sizeof(PacketHeader) == PacketHeader::size);

} // namespace zandrel
