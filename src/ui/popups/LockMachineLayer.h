#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/older.
/// A lobby screen of the older features, which nothing in this build opens.
inline constexpr PopupModule<> LockMachineLayer{"LockMachineLayer"};

} // namespace zandrel::popups
