// Packets of the chat server into a client on the friends screen, with a friend's chat open.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "friends/chat.steps",
                                          .rejoin = "friends/open-chat.steps",
                                          .rejoinFrom = "btn_friends",
                                          .server = "chat"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("chat"));
    client.feedPacket({data, size}, messages);
    return 0;
}
