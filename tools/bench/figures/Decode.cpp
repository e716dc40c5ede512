/*
 * Measures how fast the codec reads room records. One full packet is built before the clock
 * starts, and the same bytes are then decoded over and over until the time asked for has passed,
 * so neither building nor receiving is counted.
 */
#include "tools/bench/figures/Decode.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Struct.h"
#include "protocol/Codec.h"

#include <fmt/format.h>

#include <chrono>

namespace zandrel::bench {
namespace {

/// As many as a packet holds.
constexpr std::size_t recordsInPacket = 300;

std::vector<tagGameServer> roomList() {
    std::vector<tagGameServer> rooms;
    for (std::size_t i = 0; i < recordsInPacket; ++i) {
        const auto number = static_cast<std::uint16_t>(i);
        // Values vary with the index, and the names mix Hindi and English text. Record 10 has
        // server 110, port 8610, a cell score of 200 and an enter score of 16,000.
        rooms.push_back({.wKindID = 57,
                         .wSortID = number,
                         .wServerID = static_cast<std::uint16_t>(100 + i),
                         .wServerType = 1,
                         .wServerPort = static_cast<std::uint16_t>(8600 + i),
                         .lCellScore = 100 * static_cast<std::int64_t>(i % 9 + 1),
                         .lEnterScore = 8000 * static_cast<std::int64_t>(i % 9 + 1),
                         .dwOnLineCount = static_cast<std::uint32_t>(i * 37 % 5000),
                         .szServerAddr = fmt::format("room{}.game.example.in", i),
                         .szServerName = fmt::format("पॉइंट्स रमी ₹{} Points", i % 9 + 1),
                         .dwSetPlayerCount = 6});
    }
    return rooms;
}

} // namespace

double decodeRoomRecordsPerSecond(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto packet = makePacket(MDM_MB_SERVER_LIST, SUB_MB_LIST_SERVER, roomList());
    const auto bytes = packet.build();
    std::size_t decoded = 0;
    std::uint64_t check = 0;
    const auto began = Clock::now();
    auto elapsed = Clock::duration::zero();
    // The time is checked once a packet, so the last one may run over; the rate is therefore taken
    // from the time that really passed. With zero seconds nothing is decoded, and the check below
    // throws.
    for (; elapsed < std::chrono::duration<double>(seconds); elapsed = Clock::now() - began) {
        InputStream in(bytes);
        for (const auto& room : readRecords<tagGameServer>(in)) {
            check += room.wServerID + room.szServerName.size();
            ++decoded;
        }
    }
    // The decoded records must be used, or the optimiser may leave the decoding out.
    if (check == 0) {
        throw std::logic_error("the room records were not decoded");
    }
    return static_cast<double>(decoded) / std::chrono::duration<double>(elapsed).count();
}

} // namespace zandrel::bench
