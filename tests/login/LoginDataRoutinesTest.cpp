#include "login/LoginDataRoutines.h"
#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using LoginDataRoutinesTest = EngineTest;

TEST_F(LoginDataRoutinesTest, APictureInBothListsStaysOneOnlyInTheOldGoesAndANewOneIsQueued) {
    const auto folder = files().writablePath() + "client/res/ads/";
    for (const auto* name : {"kept.png", "gone.png", "fresh.png"}) {
        ASSERT_TRUE(writeFile(folder + name, "old"));
    }
    supply("ads/ad_config.json", R"({"adsList": {"count": 2, "list": [{"res": "kept.png"}, {"res": "gone.png"}]}})");
    const auto data = Json::parse(R"({"adsList": [
        {"ResourceURL": "http://host/a/kept.png", "SortID": 1, "LinkURL": "1"},
        {"ResourceURL": "http://host/b\\fresh.png", "SortID": 2, "LinkURL": "http://x"},
        {"ResourceURL": "http://host/..", "SortID": 3}],
        "adsAlertList": [{"ResourceURL": "http://host/pop.png", "SortID": 1, "LinkURL": ""}]})")
                          .value();
    Json config;
    const auto update = readAdConfig(data, config);

    EXPECT_TRUE(isFile(folder + "kept.png"));
    EXPECT_FALSE(isFile(folder + "gone.png"));
    EXPECT_FALSE(isFile(folder + "fresh.png"));
    ASSERT_EQ(update.list.size(), 2U);
    EXPECT_EQ(update.list[0].name, "fresh.png");
    EXPECT_EQ(update.list[0].savepath, folder);
    EXPECT_EQ(update.list[1].savepath, folder + "alert/");
    EXPECT_EQ(config["adsList"]["count"].integer(), 2);
    EXPECT_EQ(config["adsList"]["list"][1]["res"].text(), "fresh.png");
    EXPECT_EQ(config["adsAlertList"]["count"].integer(), 1);
    EXPECT_EQ(update.configpath, files().writablePath() + "client/res/ads/ad_config.json");
    EXPECT_EQ(Json::parse(update.config.value_or("")).value_or(Json())["adsAlertList"]["count"].integer(), 1);
}

TEST_F(LoginDataRoutinesTest, TheGameListKeepsTheAgentsKindsInItsOrder) {
    std::vector<GameEntry> games(3);
    games[0]._KindID = 57;
    games[1]._KindID = 62;
    games[2]._KindID = 73;
    const auto arranged = arrangeGames(games, {{73, 1}, {57, 2}, {99, 0}});
    ASSERT_EQ(arranged.size(), 2U);
    EXPECT_EQ(arranged[0]._KindID, 73);
    EXPECT_EQ(arranged[1]._SortId, 2);
    EXPECT_TRUE(arrangeGames(games, {{5, 1}}).empty());
}

} // namespace
} // namespace zandrel
