// Replies of the web API, in place of the sandbox's, to what a client in the lobby asks on its return from the
// background.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "common/lobby.steps", .server = "login"});
    if (size == 0) {
        return 0;
    }
    // The shortest stay that counts as one.
    client.feedReply(fuzz::returnActions[data[0] % fuzz::returnActions.size()], asText({data + 1, size - 1}),
                     "background 0.1");
    return 0;
}
