/*
 * Answers questions about the rooms of one game kind from the shared user state, which it only
 * reads. The searches start at roomsOf, which picks the list of the kind, and then differ in the
 * server types that they let through. The anti-cheat tests look at the rule bits in the state
 * instead.
 */
#include "account/RoomLookup.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace zandrel {

std::span<const GameRoom> RoomLookup::roomsOf(std::optional<int> nKindID) const {
    // A kind that is not in the map gives an empty span, so a caller's loop just finds nothing.
    const auto found = state_.roomlist.find(nKindID.value_or(state_.nCurGameKind));
    return found == state_.roomlist.end() ? std::span<const GameRoom>() : found->second;
}

std::optional<GameRoom> RoomLookup::GetGameRoomInfoByServerID(int wServerID, std::optional<int> nKindID) const {
    for (const GameRoom& room : roomsOf(nKindID)) {
        if (room.wServerID == wServerID && room.isPublic()) {
            return room;
        }
    }
    return std::nullopt;
}

std::optional<GameRoom> RoomLookup::GetGameRoomInfo(int wServerLevel, std::optional<int> nKindID) const {
    std::vector<const GameRoom*> matches;
    for (const GameRoom& room : roomsOf(nKindID)) {
        if (room.wServerLevel == wServerLevel && room.wServerType == state_.nCurGameServerType && room.isPublic()) {
            matches.push_back(&room);
        }
    }
    // The pointers refer into the state's list, and only the picked room is copied. The empty case
    // is settled first, so pick has at least one room to choose from.
    return matches.empty() ? std::nullopt : std::optional(*rng().pick(matches));
}

std::optional<int> RoomLookup::GetPreferredServerLevel(std::optional<int> nKindID,
                                                       std::optional<int> maxLevelDiff) const {
    const auto rooms = roomsOf(nKindID);
    if (rooms.empty()) {
        return std::nullopt;
    }
    const Money balance = state_.tabAccountInfo.lUserScore;
    auto preferred = rooms.size() - 1;
    // Place 0 is not tested, so it is the answer even when the balance is below its entry score.
    // With entry scores 10, 100 and 1000, a balance of 500 stops at place 1.
    while (preferred > 0 && rooms[preferred].lEnterScore > balance) {
        --preferred;
    }

    const auto current = std::ranges::find(rooms, state_.nCurRoomLevel, &GameRoom::wServerLevel);
    if (maxLevelDiff && current != rooms.end()) {
        // With the current room at place 1 and a maxLevelDiff of 1, the search starts at place 2.
        // If preferred is 4, places 2 and 3 are tried, and the first whose lMaxTableScore covers
        // the balance wins; otherwise place 4 stands. A negative difference counts as 0.
        const auto highestStep = static_cast<std::size_t>(current - rooms.begin() + std::max(*maxLevelDiff, 0));
        for (auto place = highestStep; place < preferred; ++place) {
            if (rooms[place].lMaxTableScore >= balance) {
                return rooms[place].wServerLevel;
            }
        }
    }
    return rooms[preferred].wServerLevel;
}

int RoomLookup::GetGameRoomCount(std::optional<int> nKindID) const {
    return static_cast<int>(std::ranges::count_if(roomsOf(nKindID), &GameRoom::isPublic));
}

int RoomLookup::GetRoomCount(std::optional<int> nKindID) const {
    return static_cast<int>(roomsOf(nKindID).size());
}

std::optional<int> RoomLookup::normalRoomIndex(int nKindID) const {
    for (const GameRoom& room : roomsOf(nKindID)) {
        if (room.wServerType != yl::GAME_GENRE_PERSONAL) {
            return room._nRoomIndex;
        }
    }
    return std::nullopt;
}

bool RoomLookup::isAntiCheat() const {
    return (state_.dwServerRule & yl::SR_ALLOW_AVERT_CHEAT_MODE) != 0;
}

bool RoomLookup::isAntiCheatValid(std::uint32_t userid) const {
    return state_.bEnterGame && userid != state_.tabAccountInfo.dwUserID && isAntiCheat();
}

} // namespace zandrel
