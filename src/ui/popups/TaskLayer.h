#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct TaskParam {
    bool isInGameShow = false;
};

namespace popups {

/// Brought by features/rewards.
inline constexpr PopupModule<TaskParam> TaskLayer{"TaskLayer"};

} // namespace popups
} // namespace zandrel
