#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/settings.
inline constexpr PopupModule<> SettingLayer{"SettingLayer"};

} // namespace zandrel::popups
