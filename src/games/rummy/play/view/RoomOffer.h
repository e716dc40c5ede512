#pragma once

#include "engine/scene/Node.h"
#include "foundation/MoneyType.h"

namespace zandrel {
class GameModel;
}

// The offer of a higher room to a player who has won much in this one.
namespace zandrel::rummy::RoomOffer {

/// At most once an hour for a game: a yes counts as an offer.
bool judgeUpRoom(Money win);
/// Leaves the table at once, and asks on `screen` after `delay` seconds. Either answer enters a room.
void upRoom(GameModel& controller, Node& screen, double delay);

} // namespace zandrel::rummy::RoomOffer
