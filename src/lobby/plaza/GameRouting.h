#pragma once

#include "foundation/GameEntry.h"

namespace zandrel {

class PlazaHost;

/// Takes the player to the game: straight to a table for the games that have no choice of rooms, else to its room list.
void routeToGame(PlazaHost& host, int kindId, const GameEntry& tapped);

} // namespace zandrel
