/*
 * Holds the rules for lists of rooms that need no interface: joining namesakes, picking the best
 * match, taking over online counts and wording the entry range. The functions share no state.
 * Taking over counts changes the room passed in, while the others return new values.
 */
#include "lobby/rooms/RoomRules.h"

#include "foundation/Language.h"
#include "foundation/Money.h"

#include <algorithm>

namespace zandrel {

// The first namesake keeps its place and all its other fields: A with 3 players, B with 1 and A
// with 2 become A with 5 and B with 1.
std::vector<GameRoom> removeRepeated(std::span<const GameRoom> rooms) {
    std::vector<GameRoom> merged;
    for (const GameRoom& room : rooms) {
        // Rooms without a name are never taken for one another.
        const auto first = room.szServerName.empty()
                               ? merged.end()
                               : std::ranges::find(merged, room.szServerName, &GameRoom::szServerName);
        if (first == merged.end()) {
            merged.push_back(room);
        } else {
            first->dwOnLineCount += room.dwOnLineCount;
            first->dwAndroidCount += room.dwAndroidCount;
        }
    }
    return merged;
}

std::optional<std::size_t> bestMatch(std::span<const GameRoom> rooms, Money balance) {
    // The test runs before the decrement, so the unsigned index stops at 0 without wrapping. The
    // order of the list decides, not the size of the amounts: for entries 10, 100, 1000 and a
    // balance of 500 the result is index 1.
    for (std::size_t index = rooms.size(); index-- > 0;) {
        if (rooms[index].lEnterScore <= balance) {
            return index;
        }
    }
    return std::nullopt;
}

void applyOnlineCounts(GameRoom& room, std::span<const OnlineInfo> counts) {
    OnlineInfo own;
    for (const OnlineInfo& entry : counts) {
        if (entry.wServerLevel == room.wServerLevel && entry.wServerType == room.wServerType) {
            own = entry;
        }
    }
    room.dwOnLineCount = own.dwOnlineCount;
    room.dwAndroidCount = own.dwAndroidCount;
    room.dwShowOnlineCount = own.dwShowOnlineCount;
}

std::string entryRangeText(const GameRoom& room) {
    using ExternalFun::formatScoreSpecil;
    const std::string most = room.lMaxTableScore == 0 ? tr("room_infinite") : formatScoreSpecil(room.lMaxTableScore);
    return rupeeSign + formatScoreSpecil(room.lEnterScore) + "-" + most;
}

} // namespace zandrel
