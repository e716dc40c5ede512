// Private-table packets of a game server into a client that has created a private table and sits at it.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

namespace {

/// The final standings wait for the player's Quit, which the back key does not press. Once out, the player creates a
/// table again from the lobby.
void quitTheStandings(zandrel::drive::Driver& driver) {
    if (zandrel::fuzz::shows(driver, "FileNode_1")) {
        driver.run("tap sp_bg/Button_1");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "privateroom/table.steps",
                                          .rejoin = "privateroom/create-table.steps",
                                          .rejoinFrom = "57_icon",
                                          .answer = quitTheStandings,
                                          .relinksAt = "PrivateGameLayer",
                                          .server = "game"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("privatetable"));
    client.feedPacket({data, size}, messages);
    return 0;
}
