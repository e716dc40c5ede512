#pragma once

#include "ui/popups/GuideParam.h"
#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/cash.
inline constexpr PopupModule<GuideParam> VIPLayer{"VIPLayer"};

} // namespace zandrel::popups
