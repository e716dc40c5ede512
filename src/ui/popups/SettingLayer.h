#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/settings.
inline constexpr PopupModule<> SettingLayer{"SettingLayer"};
} // namespace popups
} // namespace zandrel
