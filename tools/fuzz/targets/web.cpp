// Replies of the web API, in place of the sandbox's, to what a client in the lobby asks on its return from the
// background, and when a pop-up or a table has it refresh the balance or the player's record.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"
#include "ui/LobbyHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "common/lobby.steps", .server = "login"});
    if (size == 0) {
        return 0;
    }
    const auto action = fuzz::returnActions[data[0] % fuzz::returnActions.size()];
    client.feedReply(action, asText({data + 1, size - 1}), [&] {
        auto* lobby = client.driver().stage().runningScene()->find<LobbyHost>("ClientScene");
        if (action == "getgamelist" || !lobby) {
            // The shortest stay that counts as one.
            client.run("background 0.1");
        } else if (action == "getuserwealth") {
            lobby->queryUserScoreInfo();
        } else {
            lobby->getUserInfo();
        }
    });
    return 0;
}
