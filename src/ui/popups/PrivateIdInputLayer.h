#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/privateroom.
inline constexpr PopupModule<> PrivateIdInputLayer{"PrivateIdInputLayer"};

} // namespace zandrel::popups
