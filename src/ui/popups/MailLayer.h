#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/mail.
inline constexpr PopupModule<> MailLayer{"MailLayer"};

} // namespace zandrel::popups
