/*
 * Works out the player count that a room is shown with, from rows read once at construction. A row
 * applies when its game kind and stake match and one of its hour windows holds the hour; then
 * window, random range and factor together give the number. Otherwise a fixed 100 is added to the
 * real count.
 */
#include "lobby/RoomPopulation.h"

#include "account/JsonFields.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "foundation/Text.h"

#include <algorithm>

namespace zandrel {
namespace {

using namespace json_fields;

constexpr int countWithoutRow = 100;
constexpr int defaultLeast = 150;
constexpr int defaultMost = 200;

/// The numbers of a text such as "22|2|3400", as a list.
Json numbersOf(const Json& text) {
    Json numbers = Json::array();
    for (std::string& part : appdf::split(textOf(text), '|')) {
        numbers.push(std::move(part));
    }
    return numbers;
}

} // namespace

bool RoomPopulation::Window::holds(int hour) const {
    // Over midnight the end is not part of the window.
    return start > end ? hour >= start || hour < end : hour >= start && hour <= end;
}

RoomPopulation RoomPopulation::load() {
    const auto text = files().read("config/roomPlayerNumConfig.json");
    return RoomPopulation(Json::parse(text.value_or("")).value_or(Json()));
}

RoomPopulation::RoomPopulation(const Json& table) : rows_(listOf(table, &readRow)) {}

RoomPopulation::Row RoomPopulation::readRow(const Json& row) {
    const Json range = numbersOf(row["fValue"]);
    // The stake is compared with == later, so the product is rounded, not cut: 0.29 times 100 is
    // 28.999… in floating point and must become 29. Each bound of the range has its own default.
    Row read{.kindId = intOf(row["kindID"]),
             .stake = std::llround(realOf(row["Sessions"]) * hundredthsPerRupee),
             .windows = {},
             .least = range[0].smallInteger().value_or(defaultLeast),
             .most = range[1].smallInteger().value_or(defaultMost),
             .multiple = row["multiple"].smallInteger().value_or(1)};
    for (const char* key : {"time1", "time2", "time3", "time4", "time5"}) {
        // Only a text of exactly three parts makes a window: "22|2|3400" holds hours 22 to 1 with
        // base 3400.
        if (const Json window = numbersOf(row[key]); window.size() == 3) {
            read.windows.push_back({intOf(window[0]), intOf(window[1]), intOf(window[2])});
        }
    }
    return read;
}

std::int64_t RoomPopulation::getRoomPlayerNum(int kindId, int hour, Money cellScore, std::int64_t realNum) const {
    // Of several rows that apply, the last one counts.
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        const auto window = std::ranges::find_if(row->windows, [&](const Window& each) { return each.holds(hour); });
        if (row->kindId == kindId && row->stake == cellScore && window != row->windows.end()) {
            // With base 3400, a draw of 170, 7 real players and a factor of 2, this gives 3400 +
            // 170 + 14 = 3584.
            return window->base + rng().between64(row->least, row->most) + realNum * row->multiple;
        }
    }
    return countWithoutRow + realNum;
}

} // namespace zandrel
