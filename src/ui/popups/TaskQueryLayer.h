#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct UserTask;

namespace popups {

/// Not in this build.
/// Given the task whose progress it shows.
inline constexpr PopupModule<UserTask> TaskQueryLayer{"TaskQueryLayer"};

} // namespace popups
} // namespace zandrel
