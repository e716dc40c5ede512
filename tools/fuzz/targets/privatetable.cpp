// Private-table packets of a game server into a client that has created a private table and sits at it.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client =
        fuzz::clientAt({.steps = "privateroom/table.steps", .relinksAt = "PrivateGameLayer", .server = "game"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("privatetable"));
    client.feedPacket({data, size}, messages);
    return 0;
}
