/*
 * Pins the texts that amounts are shown as, with values at and just past the points where the form
 * changes. In the Indian score forms an amount counts hundredths, so 150 reads 1.5.
 */
#include "foundation/Money.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using namespace ExternalFun;

TEST(Money, StandardTextChangesFormAtEachBound) {
    // The L form begins just above 10'000'000 and divides by that number, so 15'000'000 reads
    // 1.50L; the C form does likewise above 1'000'000'000. Negative -20'000'000 stays
    // unabbreviated.
    const std::vector<std::pair<Money, std::string>> cases{
        {0, "0"},
        {5, "0.05"},
        {50, "0.5"},
        {100, "1"},
        {150, "1.5"},
        {123'456, "1234.56"},
        {9'999'999, "99999.99"},
        {10'000'000, "100000"},
        {10'000'001, "1.00L"},
        {10'050'000, "1.00L"},
        {15'000'000, "1.50L"},
        {1'000'000'000, "100.00L"},
        {1'000'000'001, "1.00C"},
        {123'456'789'012, "123.46C"},
        {-150, "-1.5"},
        {-500, "-5"},
        {-20'000'000, "-200000"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(formatIndiaScoreText(amount), text);
    }
    EXPECT_EQ(formatIndiaScoreText(std::nullopt), "");
}

TEST(Money, OtherFormsDifferInDecimalsAndAbbreviation) {
    EXPECT_EQ(formatIndiaScoreText1(100), "1.00");
    EXPECT_EQ(formatIndiaScoreText1(10'000'001), "1.00L");
    EXPECT_EQ(formatScoreSpecil(150), "1.50");
    EXPECT_EQ(formatScoreSpecil(2'500'000'000), "25000000");
    EXPECT_EQ(formatCashScoreText(2'500'000'005), "25000000.05");
    EXPECT_EQ(getSwicthGoldFloat(0), "0");
    EXPECT_EQ(getSwicthGoldFloat(12.5), "12.50");
    // Zero decimals cut the fraction off instead of rounding to 13, and -1 keeps the decimals as
    // they are.
    EXPECT_EQ(getSwicthGoldFloat(12.9, 0), "12");
    EXPECT_EQ(getSwicthGoldFloat(12.9, -1), "12.9");
}

TEST(Money, SeparatorsLeaveSignAndDecimalsAlone) {
    EXPECT_EQ(formatNumberThousands(1'234'567), "1,234,567.00");
    EXPECT_EQ(formatNumberThousands(-123'456.5), "-123,456.50");
    EXPECT_EQ(formatNumberThousands(1234.56789, true, " "), "1 234.56789");
    // Rounding comes before grouping: 999.999 becomes 1000, which then needs a separator.
    EXPECT_EQ(numberThousands(999.999), "1,000");
    EXPECT_EQ(formatScore(1'234'567), "1234567");
}

TEST(Money, RemainderTakesTheDivisorsSign) {
    // Since -7 = 3 * -3 + 2, the result is 2, where the % operator gives -1.
    EXPECT_EQ(mod(-7, 3), 2);
    EXPECT_EQ(mod(7, -3), -2);
}

} // namespace
} // namespace zandrel
