// Packets of the lottery server into a client that has the lottery open.
#include "protocol/CMD_TicketServer.h"
#include "tools/fuzz/support/LiveClient.h"
#include "tools/fuzz/support/Packets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client =
        fuzz::clientAt({.steps = "lottery/open.steps", .server = "lottery", .scenario = "full-lobby"});
    static const auto messages = fuzz::fromServer(CMD_TicketServer::ticketMessages());
    client.feedPacket({data, size}, messages);
    return 0;
}
