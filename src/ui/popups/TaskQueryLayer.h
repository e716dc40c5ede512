#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct UserTask;

namespace popups {

/// Brought by features/rewards.
/// Given the task whose progress it shows.
inline constexpr PopupModule<UserTask> TaskQueryLayer{"TaskQueryLayer"};

} // namespace popups
} // namespace zandrel
