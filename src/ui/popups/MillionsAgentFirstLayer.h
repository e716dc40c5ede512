#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/older.
/// A lobby screen of the older features, which nothing in this build opens.
/// The first form of the referral screen, beside the live MillionsAgentLayer.
inline constexpr PopupModule<> MillionsAgentFirstLayer{"MillionsAgentFirstLayer"};

} // namespace zandrel::popups
