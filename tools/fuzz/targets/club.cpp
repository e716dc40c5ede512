// Packets of the club server into a client in the room of a club that the player owns.
#include "features/club/ClubFrame.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

namespace {

/// More tables than a room shows in any journey. A table that a server announces is added to the room's list whatever
/// its club, and the room draws the whole list again for each: in a client kept for many thousands of inputs the list
/// would only grow, and drawing it would take the time of the inputs.
constexpr std::size_t tablesKept = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt(
        {.steps = "club/room.steps", .rejoin = "club/enter-room.steps", .rejoinFrom = "btn_club", .server = "club"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("club"));
    // The first, empty, input counts no coverage: what the first start reaches belongs to the first real one.
    if (size < 2) {
        return 0;
    }
    // As entering a club does: its list starts again from what the server lists.
    client.driver();
    if (auto& tables = clubFrame().m_tabRoomInfoList; tables.size() > tablesKept) {
        tables.clear();
    }
    client.feedPacket({data, size}, messages);
    return 0;
}
