#pragma once

#include "ui/popups/PopupModule.h"

#include <vector>

namespace zandrel {

struct GameEntry;

namespace popups {

/// Brought by features/older.
/// A lobby screen of the older features, which nothing in this build opens.
/// Given the games to choose from; it offers the first.
inline constexpr PopupModule<std::vector<GameEntry>> GameNewListLayer{"GameNewListLayer"};

} // namespace popups
} // namespace zandrel
