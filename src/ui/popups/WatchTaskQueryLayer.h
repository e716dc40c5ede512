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

/// Not in this build.
inline constexpr PopupModule<WatchTaskParam> WatchTaskQueryLayer{"WatchTaskQueryLayer"};

} // namespace popups
} // namespace zandrel
