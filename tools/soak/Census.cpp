/*
 * Counts what the running client holds, and judges from a series of such counts whether it keeps
 * growing. One census reads the loop, the stage and the running scene's node tree. The judgement
 * compares the second quarter of a series with the last, and allows some slack on top.
 */
#include "tools/soak/Census.h"

#include "engine/backend/Headless.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Stage.h"

#include <fmt/format.h>

#include <algorithm>

namespace zandrel::soak {
namespace {

void countNode(const Node& node, Census& census) {
    census.listeners += node.hasTouchListener() ? 1 : 0;
    census.timers += node.timerCount();
    for (const auto* child : node.children()) {
        countNode(*child, census);
    }
}

} // namespace

Census Census::take() {
    auto& loop = runtime();
    auto& screen = stage();
    Census census{.nodes = Node::liveCount(),
                  .listeners = loop.events().listenerCount() + loop.onPoll.size() + loop.onUpdate.size() +
                               loop.onFrameEnd.size() + loop.onBackground.size() + screen.onResize.size() +
                               screen.onSceneLeaving.size() + screen.onSceneEntered.size() + screen.onSettle.size(),
                  .timers = loop.scheduler().timerCount()};
    if (const auto* scene = screen.runningScene()) {
        countNode(*scene, census);
    }
    // Textures are made as frames are drawn, which a run with no window does only when asked.
    auto& backend = loop.get<Headless>();
    backend.render();
    census.textures = backend.textureCount();
    return census;
}

std::string Census::describe() const {
    return fmt::format("nodes {} listeners {} timers {} textures {}", nodes, listeners, timers, textures);
}

std::size_t Growth::growth() const {
    constexpr std::size_t fewest = 8;
    if (counts_.size() < fewest) {
        return 0;
    }
    // Rounds down: 11 counts give a quarter of 2, so the counts at indexes 2 and 3 are compared
    // with those at 9 and 10.
    const auto quarter = counts_.size() / 4;
    const auto earlyMost = std::ranges::max(std::span(counts_).subspan(quarter, quarter));
    const auto lateLeast = std::ranges::min(std::span(counts_).last(quarter));
    // The counts are unsigned, so without this test a fall would wrap round to a huge growth.
    return lateLeast > earlyMost ? lateLeast - earlyMost : 0;
}

bool Growth::grows() const {
    constexpr std::size_t slack = 5;
    constexpr std::size_t shareOfSlack = 20;
    // In whole numbers: a first count of 200 gives a limit of 15, so a growth of 16 is reported.
    // Below 20 the share adds nothing.
    return growth() > slack + first() / shareOfSlack;
}

} // namespace zandrel::soak
