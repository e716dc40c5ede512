// Replies of the web API that list a club's battles: parsed, and each battle's columns, totals, winner and times made.
#include "features/club/ClubBattles.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    const auto records = club::parseBattleRecords(Json::parse({reinterpret_cast<const char*>(data), size}));
    if (!records) {
        return 0;
    }
    for (const auto& record : *records) {
        const auto columns = club::battleColumns(record);
        if (const auto winner = club::winnerColumn(columns); winner && *winner >= columns.size()) {
            throw std::logic_error("a winner outside the columns");
        }
        for (const auto& column : columns) {
            static_cast<void>(club::signedScore(column.total));
        }
        static_cast<void>(club::getTimeDes(record.playTime));
        static_cast<void>(club::battleModeText(record.PlayMode));
    }
    return 0;
}
