#pragma once

#include "foundation/Definitions.h"

#include <string_view>

/// The client constants that the lobby's screens and the native layer read, one or two files each.
namespace zandrel::yl {

using appdf::HEIGHT;
using appdf::WIDTH;

/// The native layer's values for the screen's orientation.
enum PhoneDirection { PHONE_DIRECTION_LANDSCAP = 1, PHONE_DIRECTION_PORTRAIT };

/// The "on" value of the system configuration's `IsOpenMall`.
inline constexpr int ENABLE_VALUE = 1;

// What a click on an advert does.
inline constexpr std::string_view AD_ACTION_TOSHOP = "ad_to_shop_action";
inline constexpr std::string_view AD_ACTION_TOSPREAD = "ad_to_spread_action";
inline constexpr std::string_view AD_ACTION_IDENTIFY = "ad_to_identify_action";
inline constexpr std::string_view AD_ACTION_CREATEROOM = "ad_to_createroom_action";
inline constexpr std::string_view AD_ACTION_VIDEO = "ad_to_video_action";

inline constexpr const char* COMMON_LOADING_ANI = "common_loading_ani";
inline constexpr const char* PLAZA_ROOMLIST_LAYER = "__plaza_roomlist_layer__";

/// True would make the desktop build skip a game's update and record the server's version as installed.
inline constexpr bool DISABLE_WIN_UPDATE = false;

} // namespace zandrel::yl
