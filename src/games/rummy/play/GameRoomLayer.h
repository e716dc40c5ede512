#pragma once

#include "table/GameRoomLayerModel.h"

namespace zandrel::rummy {

/// A rummy table as a table list of a room draws it: the table, its number and its state, and five chairs around it.
class GameRoomLayer final : public GameRoomLayerModel {
public:
    /// The children of the picture that the caller fills in.
    static constexpr int TAG_TABLE_NUMBER = 1;
    static constexpr int TAG_STATUS = 2;

    /// A new picture at every call.
    [[nodiscard]] TableParam getTableParam() override;
};

} // namespace zandrel::rummy
