/*
 * Gives the layout files' paths one spelling in the code, as string constants. `inline` lets the
 * sources that include the header share one definition. The folder, `plaza` or `public`, is part
 * of the path, so moving a file means changing its constant here.
 */
#pragma once

// Names are in alphabetical order.

/// Layout files by screen.
namespace zandrel::yl::csbName {
inline constexpr const char* AssetsNode = "plaza/AssetsNode.csb";
inline constexpr const char* GameListLayer = "plaza/GameListLayer.csb";
inline constexpr const char* IntroductionLayer = "plaza/IntroductionLayer.csb";
inline constexpr const char* JinbiAnimaLayer = "plaza/JinbiAnimaLayer.csb";
inline constexpr const char* PlazaLayer = "plaza/PlazaLayer.csb";
inline constexpr const char* QueryInfoDialog = "public/QueryInfoDialog.csb";
inline constexpr const char* QueryInfoImageDlg = "public/QueryInfoImageDlg.csb";
inline constexpr const char* ReConnectPopWait = "public/ReConnectPopWait.csb";
inline constexpr const char* RoomLayer = "plaza/RoomLayer.csb";
inline constexpr const char* TPUpdateLayer = "plaza/TPUpdateLayer.csb";
} // namespace zandrel::yl::csbName
