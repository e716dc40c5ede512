#pragma once

#include <cstdint>
#include <optional>

namespace zandrel {

/// What a private room is created with.
struct PrivateRoomParam {
    std::optional<std::uint32_t> clubID;
    int cbPayTypeMask = 0;
    bool cbGameMode = false; ///< Played for score, not for gold.
};

} // namespace zandrel
