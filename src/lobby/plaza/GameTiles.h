#pragma once

#include "foundation/GameEntry.h"

#include <functional>
#include <span>

namespace zandrel {

class JackpotTicker;
class Node;

/// The entry behind the single tile: the eleventh, or in a shorter list rummy's. Null when there is neither.
const GameEntry* singleTileEntry(std::span<const GameEntry> games);

/// "57_icon".
std::string tileName(int kindId);

/// The animation that points a new player to a tile of the grid.
inline constexpr const char* guideFinger = "Guider";

using TileTap = std::function<void(const GameEntry&)>;

// These build tiles from the templates of the game list's layout.

void addSingleTile(Node& panel, const GameEntry& game, const TileTap& onTap);
/// A tall tile for the first game, and beside it a scrolling list of two rows.
/// The jackpot panels join `ticker`, when there is one.
void addTileGrid(Node& panel, std::span<const GameEntry> games, const TileTap& onTap, JackpotTicker* ticker = nullptr);

} // namespace zandrel
