// Packets of a game server into a client seated at a rummy table.
#include "tools/fuzz/support/LiveClient.h"
#include "tools/fuzz/support/Packets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "rummy/sit.steps", .server = "game"});
    static const auto messages = fuzz::fromServer(gameMessages());
    client.feedPacket({data, size}, messages);
    return 0;
}
