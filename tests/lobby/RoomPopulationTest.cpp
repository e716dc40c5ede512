#include "lobby/RoomPopulation.h"

#include "engine/io/Json.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using RoomPopulationTest = EngineTest;

TEST_F(RoomPopulationTest, TheFirstWindowThatHoldsTheHourGivesTheBase) {
    struct Case {
        int kind, hour;
        Money stake;
        int real, least, most;
    };
    const auto population = RoomPopulation::load();
    for (const Case& each : std::initializer_list<Case>{
             {62, 10, 20, 7, 3210, 3240},
             {62, 2, 100, 0, 2740, 2770},
             {62, 22, 30000, 0, 660, 680},
             {71, 0, 100, 0, 1240, 1270},
             {57, 12, 100, 42, 142, 142},
         }) {
        const auto shown = population.getRoomPlayerNum(each.kind, each.hour, each.stake, each.real);
        EXPECT_TRUE(shown >= each.least && shown <= each.most) << each.kind << " at " << each.hour << ": " << shown;
    }
}

TEST_F(RoomPopulationTest, ALaterRowCountsOnlyInItsOwnHours) {
    const RoomPopulation population(*Json::parse(R"([
        {"kindID": 1, "Sessions": 1, "time1": "0|24|10", "fValue": "0|0", "multiple": 1},
        {"kindID": 1, "Sessions": 1, "time1": "5|6|20", "time2": "7", "fValue": "0|0", "multiple": 2}, 7])"));
    EXPECT_EQ(population.getRoomPlayerNum(1, 6, 100, 1), 22);
    EXPECT_EQ(population.getRoomPlayerNum(1, 7, 100, 1), 11);
}

} // namespace
} // namespace zandrel
