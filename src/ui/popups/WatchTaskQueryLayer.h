#pragma once

#include "account/UserDetails.h"
#include "ui/popups/PopupModule.h"

#include <string>

namespace zandrel {

struct WatchTaskParam {
    UserTask task;
    std::string gameName;
};

namespace popups {

/// Brought by features/rewards.
inline constexpr PopupModule<WatchTaskParam> WatchTaskQueryLayer{"WatchTaskQueryLayer"};

} // namespace popups
} // namespace zandrel
