#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

namespace popups {
/// Brought by features/rewards.
inline constexpr PopupModule<> MailLayer{"MailLayer"};
} // namespace popups
} // namespace zandrel
