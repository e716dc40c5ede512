#pragma once

namespace zandrel::yl {

/// Prefixes of the stored keys of the pop-up gates.
namespace pop_interval {
inline constexpr const char* LastPopBack = "LastPopBack";
inline constexpr const char* TomorrowBonus = "TomorrowBonus";
inline constexpr const char* GuideToGame = "GuideToGame";
inline constexpr const char* RegisterGuide = "RegisterGuide";
inline constexpr const char* GuideToWatch = "GuideToWatch";
inline constexpr const char* WithdrawTips = "WithdrawTips";
inline constexpr const char* TGlink = "TGlink";
} // namespace pop_interval

} // namespace zandrel::yl
