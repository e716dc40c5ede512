/*
 * Checks three pure helpers of GameUpdater: the choice of versions to update between, the archive
 * name built from them, and the size text. No scene or server is needed, since each takes plain
 * values and returns a result.
 */
#include "lobby/plaza/GameUpdater.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Nine versions behind (40 to 49) still updates from the copy, while ten (40 to 50) gives an old
// version of 0, the same as having no copy.
TEST(GameUpdaterTest, ACopyTenVersionsBehindOrNoneFetchesTheWholeGame) {
    struct Case {
        std::optional<std::int64_t> stored, server;
        std::int64_t old, latest;
    };
    for (const Case& each : std::initializer_list<Case>{
             {40, 45, 40, 45},
             {40, 49, 40, 49},
             {40, 50, 0, 50},
             {std::nullopt, 45, 0, 45},
             {45, std::nullopt, 45, 0},
         }) {
        const auto versions = GameUpdater::archiveVersions(each.stored, each.server);
        EXPECT_EQ(versions.old, each.old) << each.stored.value_or(-1) << " to " << each.server.value_or(-1);
        EXPECT_EQ(versions.latest, each.latest);
    }
}

TEST(GameUpdaterTest, TheArchiveIsNamedByTheModuleAndBothVersions) {
    GameEntry nested;
    nested._Module = "yule/teenpatti/";
    EXPECT_EQ(GameUpdater::archiveName(nested, {40, 45}), "teenpatti_40_45.zip");
    GameEntry single;
    single._Module = "rummy/";
    EXPECT_EQ(GameUpdater::archiveName(single, {0, 50}), "rummy_0_50.zip");
}

// Units step by 1000 after the division: 123450 becomes 12345 bytes, shown as 12.35KB. Single
// digits are padded to two, hence 05B.
TEST(GameUpdaterTest, TheSizeShownIsATenthOfTheReportedOne) {
    EXPECT_EQ(GameUpdater::sizeText(25'000'000), "2.50MB");
    EXPECT_EQ(GameUpdater::sizeText(5'000), "500B");
    EXPECT_EQ(GameUpdater::sizeText(123'450), "12.35KB");
    EXPECT_EQ(GameUpdater::sizeText(50), "05B");
}

} // namespace
} // namespace zandrel
