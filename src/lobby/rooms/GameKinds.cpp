/*
 * Chooses a game's display title, with "game_name_57" as the text key of kind 57, and turns away
 * games whose sort id marks them as closed.
 */
#include "lobby/rooms/GameKinds.h"

#include "foundation/Language.h"
#include "presentation/Toast.h"

namespace zandrel {

std::string gameTitle(const GameEntry& game) {
    const std::string key = "game_name_" + std::to_string(game._KindID);
    return isTextKey(key) ? tr(key) : game._GameName;
}

bool checkGameIsOpen(const GameEntry& game) {
    constexpr int closedSortId = 100;
    if (game._SortId == closedSortId) {
        showToast(tr("game_not_open"), 2);
    }
    return game._SortId != closedSortId;
}

} // namespace zandrel
