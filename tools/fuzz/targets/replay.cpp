// Replay replies of the login server, record lists and round details, into a client that shows the rounds of a
// finished private room.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "replay/steps.steps", .server = "login"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("replay"));
    client.feedPacket({data, size}, messages);
    return 0;
}
