#pragma once

#include "ui/popups/PopupModule.h"

#include <vector>

namespace zandrel {

struct Notice;

namespace popups {

/// Not in this build.
inline constexpr PopupModule<std::vector<Notice>> PlazaNoticeLayer{"PlazaNoticeLayer"};

} // namespace popups
} // namespace zandrel
