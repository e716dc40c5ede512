#pragma once

#include "protocol/Struct_Private.h"
#include "ui/popups/PopupModule.h"

#include <vector>

namespace zandrel {

/// What the created-room records show.
struct PrivateRecordParam {
    enum FROM_ENUM { FROM_IDINPUT = 10, FROM_BACKGAME = 11 };

    FROM_ENUM from = FROM_IDINPUT;
    /// Shown as it is when not empty; else the manager's list is asked for.
    std::vector<tagPersonalRoomInfo> list;
};

namespace popups {

/// Brought by features/privateroom.
inline constexpr PopupModule<PrivateRecordParam> PrivateRecordLayer{"PrivateRecordLayer"};

} // namespace popups
} // namespace zandrel
