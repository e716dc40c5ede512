#pragma once

#include "ui/popups/PopupModule.h"

#include <string>

namespace zandrel::popups {

/// Brought by features/replay.
inline constexpr PopupModule<std::string> VideoCodeEditLayer{"VideoCodeEditLayer"};

} // namespace zandrel::popups
