#pragma once

#include "engine/scene/Node.h"
#include "presentation/Module.h"

#include <memory>
#include <vector>

namespace zandrel {

/// How a game draws one table of a room on a screen that lists the tables a page at a time.
class GameRoomLayerModel {
public:
    struct TableParam {
        /// The caller's own once returned; null when the game gives none.
        std::shared_ptr<Node> table;
        /// One point a chair, in chair order, in the picture's own coordinates.
        std::vector<Vec2> chairs;
    };

    virtual ~GameRoomLayerModel() = default;

    [[nodiscard]] virtual TableParam getTableParam() { return {}; }
    /// Tables on one page.
    [[nodiscard]] virtual int getShowCount() const { return defaultShowCount; }

    static constexpr int defaultShowCount = 3;
};

namespace tablemodules {
/// A game registers its room layer under its module name: `RoomLayer{"rummy"}`.
using RoomLayer = Module<GameRoomLayerModel>;
} // namespace tablemodules

} // namespace zandrel
