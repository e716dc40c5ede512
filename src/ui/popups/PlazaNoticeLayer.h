#pragma once

#include "ui/popups/PopupModule.h"

#include <vector>

namespace zandrel {

struct Notice;

namespace popups {

/// Brought by features/older.
inline constexpr PopupModule<std::vector<Notice>> PlazaNoticeLayer{"PlazaNoticeLayer"};

} // namespace popups
} // namespace zandrel
