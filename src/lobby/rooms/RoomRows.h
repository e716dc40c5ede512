#pragma once

#include "account/Rooms.h"
#include "foundation/Money.h"

#include <functional>
#include <span>

namespace zandrel {

class ListView;

struct RoomRowActions {
    std::function<void(const GameRoom&)> play;
    /// For a room that the balance does not afford.
    std::function<void(const GameRoom&)> addCash;
};

/// Fills the list with one row a room, named "cell1" and so on, and marks the best match for the balance.
void showRoomRows(ListView& list, std::span<const GameRoom> rooms, Money balance, const RoomRowActions& actions);

} // namespace zandrel
