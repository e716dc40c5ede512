// Packets of the login server into a client that has logged in and sits in the lobby.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "common/lobby.steps", .server = "login"});
    static const auto messages = fuzz::serverMessages("login");
    client.feedPacket({data, size}, messages);
    return 0;
}
