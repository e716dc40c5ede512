#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct PrivateRoomParam;

namespace popups {

/// Not in this build.
/// The room list as a club's room-creation panel, for the club and pay types of the parameter.
inline constexpr PopupModule<PrivateRoomParam> ClubRoomCreateLayer{"ClubRoomCreateLayer"};

} // namespace popups
} // namespace zandrel
