#pragma once

#include "presentation/Module.h"

namespace zandrel {

class Node;

namespace popups {

/// Brought by features/rewards.
/// Built from the task's id. A touch outside does not close it.
inline constexpr Module<Node, int> WatchingTaskLayer{"WatchingTaskLayer"};

} // namespace popups
} // namespace zandrel
