#pragma once

#include "account/Rooms.h"
#include "foundation/MoneyType.h"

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
/// Scrolls the row at `index` to the top of the list. A spacer below the rows, which stays until they are shown
/// again, lets a row near the end rise that far.
void scrollRowToTop(ListView& list, std::size_t index);

} // namespace zandrel
