/*
 * Feeds plain values to the functions that print a series' totals, round scores, standings and
 * round rows, with no scene or shared state, and dwells on signs, zeros and the edge of the
 * integer range.
 */
#include "games/rummy/play/privateroom/SeriesScores.h"

#include <gmock/gmock.h>

namespace zandrel::rummy {
namespace {

using testing::ElementsAre;

TEST(SeriesScoresTest, TotalsPrintAsRupeesWithoutTrailingZeros) {
    struct Case {
        std::int64_t hundredths;
        const char* text;
    };
    // INT64_MIN has no positive counterpart in 64 bits, so plain negation cannot give its
    // magnitude. 5 needs a padded zero to print as 0.05 and not 0.5.
    for (const Case& each : {Case{1250, "+12.5"}, Case{-300, "-3"}, Case{-950, "-9.5"}, Case{5, "+0.05"},
                             Case{-101, "-1.01"}, Case{0, "0"}, Case{INT64_MIN, "-92233720368547758.08"}}) {
        EXPECT_EQ(seriesTotalText(each.hundredths), each.text) << each.hundredths;
    }
}

TEST(SeriesScoresTest, ARoundScoreIsASlashAndItsMagnitudeInTheFontOfItsSign) {
    struct Case {
        std::int64_t score;
        const char* text;
        const char* font;
    };
    // Zero has no sign of its own and takes the font of the gains.
    for (const Case& each : {Case{-35, "/35", "privateroom/no/grade.png"}, Case{0, "/0", "privateroom/no/grade1.png"},
                             Case{1250, "/1250", "privateroom/no/grade1.png"},
                             Case{INT64_MIN, "/9223372036854775808", "privateroom/no/grade.png"}}) {
        const RoundScoreText shown = roundScoreText(each.score);
        EXPECT_EQ(shown.text, each.text) << each.score;
        EXPECT_EQ(shown.font, each.font) << each.score;
    }
}

TEST(SeriesScoresTest, StandingsLeaveOutZerosAndTheUnseated) {
    // Chairs 2 and 5 have zero and chair 4 has 400 but is unseated, which leaves 0, 1 and 3, in
    // chair order and not by score.
    const std::array<std::int64_t, 6> totals{1250, -300, 0, -950, 400, 0};
    const std::array<bool, 6> seated{true, true, true, true, false, true};
    std::vector<std::size_t> chairs;
    for (const StandingRow& row : standingRows(totals, seated)) {
        chairs.push_back(row.chair);
    }
    EXPECT_THAT(chairs, ElementsAre(0, 1, 3));
}

TEST(SeriesScoresTest, EachRowIsLabelledWithTheRoundItShows) {
    // The newest round comes first: row 0 shows round 3, whose record has index 2, and rows 3 to 5
    // fill the sheet up to six.
    const auto rows = roundRows(3, 8, false);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].label, "3/8");
    EXPECT_EQ(rows[0].record, 2u);
    EXPECT_EQ(rows[2].label, "1/8");
    EXPECT_EQ(rows[2].record, 0u);
    for (std::size_t row = 3; row < 6; ++row) {
        EXPECT_EQ(rows[row].label, "");
        EXPECT_FALSE(rows[row].record);
    }
    // With the flag set the labels carry no total, and seven rounds give seven rows, so six is no
    // upper limit.
    const auto gold = roundRows(7, 0, true);
    EXPECT_EQ(gold.size(), 7u);
    EXPECT_EQ(gold.front().label, "7");
    EXPECT_EQ(gold.back().label, "1");
}

} // namespace
} // namespace zandrel::rummy
