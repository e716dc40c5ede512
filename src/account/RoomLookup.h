#pragma once

#include "account/UserState.h"

#include <span>

namespace zandrel {

/// Searches in the room list. Where no kind is given, the current game's is meant.
class RoomLookup {
public:
    explicit RoomLookup(const UserState& state) : state_(state) {}

    /// Never a private or a match room.
    [[nodiscard]] std::optional<GameRoom> GetGameRoomInfoByServerID(int wServerID,
                                                                    std::optional<int> nKindID = {}) const;
    /// One of the rooms of that level and of the current server type, at random. Never a private or a match room.
    [[nodiscard]] std::optional<GameRoom> GetGameRoomInfo(int wServerLevel, std::optional<int> nKindID = {}) const;
    /// The level of the last room that the balance affords, or else of the first. With `maxLevelDiff` it lies at most
    /// that many rooms above the current one, unless the balance is too high for the tables there.
    [[nodiscard]] std::optional<int> GetPreferredServerLevel(std::optional<int> nKindID = {},
                                                             std::optional<int> maxLevelDiff = {}) const;
    /// Leaves out private and match rooms.
    [[nodiscard]] int GetGameRoomCount(std::optional<int> nKindID = {}) const;
    [[nodiscard]] int GetRoomCount(std::optional<int> nKindID = {}) const;
    /// The `_nRoomIndex` of the first room that is not private.
    [[nodiscard]] std::optional<int> normalRoomIndex(int nKindID) const;
    /// Good until the room list changes.
    [[nodiscard]] std::span<const GameRoom> roomsOf(std::optional<int> nKindID = {}) const;

    /// The current room hides the players from each other.
    [[nodiscard]] bool isAntiCheat() const;
    /// Whether that user's details must be hidden now.
    [[nodiscard]] bool isAntiCheatValid(std::uint32_t userid) const;

private:
    const UserState& state_;
};

} // namespace zandrel
