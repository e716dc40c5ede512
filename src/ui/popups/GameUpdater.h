#pragma once

#include "foundation/GameEntry.h"
#include "ui/popups/PopupModule.h"

#include <functional>

namespace zandrel {

struct GameUpdaterParam {
    GameEntry _updategame;
    std::function<void()> _callback; ///< After a successful update.
};

namespace popups {

/// Brought by lobby.
inline constexpr PopupModule<GameUpdaterParam> GameUpdater{"GameUpdater"};

} // namespace popups
} // namespace zandrel
