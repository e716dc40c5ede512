/*
 * Checks how rank lists are read, sorted, written out and rewarded. The reader turns JSON into
 * rows, and the other functions work on values and return texts, a tier or a pointer into the
 * given rows.
 */
#include "features/older/rank/RankRules.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(RankRulesTest, RowsAreReadWithTheirDefaultsAndSortedByDescendingRank) {
    // The bare 4 is not an object and is skipped, leaving three rows. Descending order puts the
    // row without a rank first, since it counts as 100.
    const auto reply = Json::parse(R"([{"NickName":"a","RankNum":1,"UserID":7,"Gold":5},
                                       {"RankNum":3,"FaceUrl":"https://x/y.png"}, 4, {"NickName":"c"}])");
    ASSERT_TRUE(reply);
    const auto rows = ranks::rowsOf(*reply);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].rank, 100); // missing: 100
    EXPECT_EQ(rows[1].rank, 3);
    EXPECT_TRUE(rows[1].bThirdPartyLogin);
    EXPECT_EQ(rows[2].szNickName, "a");
    EXPECT_EQ(rows[2].lScore, 5);
    EXPECT_TRUE(ranks::rowsOf(Json("text")).empty());
}

TEST(RankRulesTest, NumbersTakeThePictureFontsSigns) {
    EXPECT_EQ(ranks::groupedNumber(1234567), "1;234;567");
    EXPECT_EQ(ranks::groupedNumber(999), "999");
    // The font has its own signs: a slash leads the amount, and a colon stands for the decimal
    // point. From 10000 the number is in ten thousands, so 10000 reads 1.00.
    EXPECT_EQ(ranks::amountText(9999).text, "/9999");
    EXPECT_FALSE(ranks::amountText(9999).tenThousands);
    EXPECT_EQ(ranks::amountText(10000).text, "/1:00");
    EXPECT_TRUE(ranks::amountText(25000).tenThousands);
}

TEST(RankRulesTest, BandsOfRanksEarnTheirTier) {
    std::vector<RankRewardTier> tiers;
    // The tiers are stored from band 7 down, so a lookup has to go by band number and not by
    // position. Gold of band * 100 tells which tier was chosen.
    for (int band = 7; band >= 1; --band) {
        tiers.push_back({band, band * 100, 0});
    }
    struct Case {
        std::optional<int> rank;
        std::int64_t gold;
    };
    // Ranks 1 to 3 each have a band of their own, then ranks share one: 4 and 10 are both in band
    // 4, 51 and 100 in band 7. Past 100, at 0 or without a rank there is no reward.
    for (const Case& each : std::initializer_list<Case>{{1, 100},
                                                        {3, 300},
                                                        {4, 400},
                                                        {10, 400},
                                                        {11, 500},
                                                        {50, 600},
                                                        {51, 700},
                                                        {100, 700},
                                                        {101, 0},
                                                        {0, 0},
                                                        {std::nullopt, 0}}) {
        EXPECT_EQ(ranks::rewardOf(each.rank, tiers).gold, each.gold) << each.rank.value_or(-1);
    }
    std::vector<RankRewardTier> none;
    EXPECT_EQ(ranks::rewardOf(1, none).gold, 0);
}

TEST(RankRulesTest, TierTexts) {
    // Diamonds come first and are left out when zero. Gold of 25000 is shown in ten thousands as
    // 2.50, and 300000000 in hundred millions as 3.00.
    EXPECT_EQ(ranks::tierText({1, 25000, 5}), "5钻石、 2.50万金币");
    EXPECT_EQ(ranks::tierText({1, 800, 0}), "800金币");
    EXPECT_EQ(ranks::tierText({1, 300000000, 0}), "3.00亿金币");
}

TEST(RankRulesTest, ThePlayersRowIsTheFirstInStoredOrder) {
    // The same player appears twice, and the earlier row wins although the later one has the
    // smaller rank number.
    const std::vector<RankRow> rows{{.rank = 9, .dwUserID = 5}, {.rank = 2, .dwUserID = 5}};
    ASSERT_NE(ranks::ownRow(rows, 5), nullptr);
    EXPECT_EQ(ranks::ownRow(rows, 5)->rank, 9);
    EXPECT_EQ(ranks::ownRow(rows, 6), nullptr);
}

} // namespace
} // namespace zandrel
