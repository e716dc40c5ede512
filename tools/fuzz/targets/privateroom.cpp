// Private-room replies of the login server into a client that has the dialog to create a private table open.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "privateroom/create.steps", .server = "login"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("privateroom"));
    client.feedPacket({data, size}, messages);
    return 0;
}
