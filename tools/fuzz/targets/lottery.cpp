// Packets of the lottery server into a client that has the lottery open.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client =
        fuzz::clientAt({.steps = "lottery/open.steps", .server = "lottery", .scenario = "full-lobby"});
    static const auto messages = fuzz::serverMessages("lottery");
    client.feedPacket({data, size}, messages);
    return 0;
}
