#pragma once

#include "account/LogonLists.h"
#include "account/Rooms.h"
#include "foundation/MoneyType.h"

#include <span>

namespace zandrel {

/// The first room of each name, with the players and robots of its namesakes added to its own.
std::vector<GameRoom> removeRepeated(std::span<const GameRoom> rooms);

/// The index of the last room that the balance affords.
std::optional<std::size_t> bestMatch(std::span<const GameRoom> rooms, Money balance);

/// Gives the room the counts of the last entry of its level and type, or zeros.
void applyOnlineCounts(GameRoom& room, std::span<const OnlineInfo> counts);

/// "₹8-500", or "₹8-Infinite" for a room without an upper limit.
std::string entryRangeText(const GameRoom& room);

} // namespace zandrel
