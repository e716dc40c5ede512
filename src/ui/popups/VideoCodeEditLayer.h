#pragma once

#include "ui/popups/PopupModule.h"

#include <string>

namespace zandrel::popups {

/// Not in this build.
inline constexpr PopupModule<std::string> VideoCodeEditLayer{"VideoCodeEditLayer"};

} // namespace zandrel::popups
