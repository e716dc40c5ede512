#pragma once

#include "engine/scene/Node.h"
#include "foundation/ResourceNames.h"

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* WatchingTaskLayer = "rewards/WatchingTaskLayer.csb";
} // namespace yl::csbName

/// The panel over a game that a bankrupt player is paid to watch. It counts the time down and then offers the reward.
class WatchingTaskLayer final : public Node {
public:
    explicit WatchingTaskLayer(int taskId) : taskId_(taskId) {}

private:
    void ctor() override;
    void tick();
    void onClose();
    void onClaim();

    int taskId_;
    std::int64_t secondsLeft_ = 0;
};

} // namespace zandrel
