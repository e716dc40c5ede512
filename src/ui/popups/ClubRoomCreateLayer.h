#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel {

struct PrivateRoomParam;

namespace popups {

/// Brought by lobby.
/// The room list as a club's room-creation panel, for the club and pay types of the parameter.
inline constexpr PopupModule<PrivateRoomParam> ClubRoomCreateLayer{"ClubRoomCreateLayer"};

} // namespace popups
} // namespace zandrel
