#pragma once

#include "ui/popups/PopupModule.h"

#include <string>

namespace zandrel::popups {

/// Brought by features/privateroom.
/// The table id entry with the system keyboard, given a six-digit id to search at once, or an empty text.
inline constexpr PopupModule<std::string> PrivateIdEditLayer{"PrivateIdEditLayer"};

} // namespace zandrel::popups
