// Replies of the web API, in place of the sandbox's, to the requests that a client makes in the lobby and when it
// starts again.
#include "tools/fuzz/support/LiveClient.h"

namespace {

struct Occasion {
    std::string_view action;
    /// The command that makes the client ask.
    std::string_view trigger;
};

constexpr std::array occasions{
    Occasion{"getgamelist", "background 2"},   Occasion{"getuserwealth", "background 2"},
    Occasion{"getuserinfo", "background 2"},   Occasion{"getgamelist", "restart"},
    Occasion{"getmobilelogindata", "restart"}, Occasion{"natureopencheck", "restart"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "common/lobby.steps", .server = "login"});
    if (size == 0) {
        return 0;
    }
    const auto& occasion = occasions[data[0] % occasions.size()];
    // What an earlier input set and no request took must not strike now.
    auto& faults = client.driver().sandbox().faults();
    faults.clear("");
    faults.add({.kind = sandbox::Fault::Kind::Answer,
                .subject = std::string(occasion.action),
                .amount = 200,
                .text = std::string(asText({data + 1, size - 1})),
                .times = 1});
    client.run(occasion.trigger);
    client.run("wait 3");
    return 0;
}
