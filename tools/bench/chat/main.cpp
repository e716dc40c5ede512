// What a chat line costs the friend client, which keeps it in the peer's cache file, while lines come as fast as a
// flood of the chat server brings them. The files lie in a temporary folder: TMPDIR should name one on a real disk.
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "features/friends/FriendMgr.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using namespace zandrel;

constexpr std::uint32_t player = 1001;
constexpr std::uint32_t firstPeer = 2001;
constexpr double frameSeconds = 1.0 / 60;
/// Some 1,200 lines a second at 60 frames a second, as 20,000 lines in 17 seconds are.
constexpr std::int64_t linesPerFrame = 20;

/// Lines from `state.range(0)` friends in turn, each kept as a line received, with the frames that pass between them
/// and so the timers that write the files. The time is the wall's, since the disk is waited for, not worked.
void keepLines(benchmark::State& state) {
    const auto peers = static_cast<std::uint32_t>(state.range(0));
    SteppableClock clock;
    Runtime application(clock, 1);
    loginState().tabAccountInfo.dwUserID = player;
    FriendMgr& friends = friendMgr();
    std::int64_t line = 0;
    for (auto _ : state) {
        const std::uint32_t peer = firstPeer + static_cast<std::uint32_t>(line) % peers;
        friends.insertUserMsg(peer, peer, player, fmt::format("line {} of the flood", line));
        if (++line % linesPerFrame == 0) {
            clock.advance(frameSeconds);
            application.frame(frameSeconds);
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(keepLines)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
