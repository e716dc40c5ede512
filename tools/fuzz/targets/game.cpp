// Packets of a game server into a client seated at a rummy table.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "rummy/sit.steps",
                                          .rejoin = "rummy/take-seat.steps",
                                          .rejoinFrom = "57_icon",
                                          .relinksAt = "GameViewLayer",
                                          .server = "game"});
    static const auto messages = fuzz::serverMessages("game");
    client.feedPacket({data, size}, messages);
    return 0;
}
