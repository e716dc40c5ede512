#pragma once

#include "foundation/GameEntry.h"

namespace zandrel {

namespace kinds {
inline constexpr int rummy = 57;
inline constexpr int andarBahar = 60;
inline constexpr int teenPatti = 62;
inline constexpr int crash = 66;
inline constexpr int lottery = 73;
} // namespace kinds

/// The games in which many players bet at one table.
constexpr bool isCrowdGame(int kindId) {
    return kindId == 58 || kindId == 59 || kindId == 65 || kindId == 67 || kindId == 70;
}

/// Its name in the current language, or else the server's.
std::string gameTitle(const GameEntry& game);

/// False, after a toast, for a game that is listed but not open.
bool checkGameIsOpen(const GameEntry& game);

} // namespace zandrel
