#pragma once

#include "ui/popups/GuideParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/cash.
inline constexpr PopupModule<GuideParam> VIPLayer{"VIPLayer"};
} // namespace popups
} // namespace zandrel
