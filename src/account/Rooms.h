#pragma once

#include "protocol/CMD_Struct.h"

#include <map>

namespace zandrel {

/// A room as the login server lists it, with what the client notes about it.
struct GameRoom : tagGameServer {
    int _nRoomIndex = 0; ///< Its place among the rooms of its game, from 1.
    std::uint32_t dwShowOnlineCount = 0;
    std::optional<int> showWatchTask{}; ///< The watch task to show on entering it.

    /// Neither a private nor a match room.
    [[nodiscard]] bool isPublic() const {
        return wServerType != yl::GAME_GENRE_PERSONAL && wServerType != yl::GAME_GENRE_MATCH;
    }
};

/// The rooms of each game kind, by ascending `wSortID`.
using RoomList = std::map<int, std::vector<GameRoom>>;

} // namespace zandrel
