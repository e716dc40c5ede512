#pragma once

// Names are in alphabetical order.

/// Layout files by screen.
namespace zandrel::yl::csbName {
inline constexpr const char* QueryInfoDialog = "public/QueryInfoDialog.csb";
inline constexpr const char* QueryInfoImageDlg = "public/QueryInfoImageDlg.csb";
inline constexpr const char* ReConnectPopWait = "public/ReConnectPopWait.csb";
} // namespace zandrel::yl::csbName
