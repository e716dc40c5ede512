#pragma once

#include "foundation/MoneyType.h"

#include <vector>

namespace zandrel {

class Json;

/// The number of players that a room is shown with. It is not the server's count: a table gives a base for the game,
/// the stake and the hour, a random part and a factor for the real count.
class RoomPopulation {
public:
    /// From "config/roomPlayerNumConfig.json". Without that file no row matches.
    static RoomPopulation load();
    explicit RoomPopulation(const Json& table);

    /// `hour` is the local one, from 0 to 23. Each call draws anew.
    [[nodiscard]] std::int64_t getRoomPlayerNum(int kindId, int hour, Money cellScore, std::int64_t realNum) const;

private:
    struct Window {
        int start = 0;
        int end = 0;
        int base = 0;

        [[nodiscard]] bool holds(int hour) const;
    };

    struct Row {
        int kindId = 0;
        Money stake = 0;
        std::vector<Window> windows;
        int least = 0;
        int most = 0;
        int multiple = 1;
    };

    static Row readRow(const Json& row);

    std::vector<Row> rows_;
};

} // namespace zandrel
