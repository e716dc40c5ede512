#pragma once

#include <limits>

namespace zandrel::yl {

inline constexpr int MAX_INT = std::numeric_limits<int>::max();

/// The overlays that lie above everything else, from the top down.
namespace ZORDER {
inline constexpr int Z_FILTER_LAYER = MAX_INT;
inline constexpr int Z_AD_WEBVIEW = MAX_INT - 1;
inline constexpr int Z_HELP_WEBVIEW = MAX_INT - 2;
inline constexpr int Z_HELP_BUTTON = MAX_INT - 3;
inline constexpr int Z_TARGET_SHARE = MAX_INT - 4;
inline constexpr int Z_VOICE_BUTTON = MAX_INT - 5;
inline constexpr int Z_INVITE_DLG = MAX_INT - 6;
} // namespace ZORDER

} // namespace zandrel::yl
