// Replies of the web API, in place of the sandbox's, to what a client asks as it starts again: each input costs a
// whole start.
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    // Once in the lobby, the client is a returning guest: where it goes after each start is its own affair.
    static auto& client = fuzz::clientAt({.steps = "common/lobby.steps"});
    if (size == 0) {
        return 0;
    }
    client.feedReply(fuzz::startActions[data[0] % fuzz::startActions.size()], asText({data + 1, size - 1}),
                     [] { client.run("restart"); });
    return 0;
}
