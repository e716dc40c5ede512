/*
 * Finds a game's entry by its kind and fetches the application service from the runtime.
 */
#include "foundation/AppContext.h"

#include "engine/core/Runtime.h"

namespace zandrel {

GameEntry* AppContext::findGame(int kindId) {
    const auto found = std::ranges::find(_gameList, kindId, &GameEntry::_KindID);
    // The pointer leads into the vector, so adding or removing entries can leave it dangling.
    return found == _gameList.end() ? nullptr : &*found;
}

AppContext& app() {
    return runtime().get<AppContext>();
}

} // namespace zandrel
