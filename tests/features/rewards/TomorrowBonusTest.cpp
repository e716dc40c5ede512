/*
 * Checks which rows the list of tomorrow's bonuses holds, in what order and with what amounts, for
 * given account values and flags.
 */
#include "account/ServerAccountInfo.h"
#include "features/rewards/TomorrowBonusLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

std::vector<std::string_view> titlesOf(const std::vector<TomorrowBonus>& rows) {
    std::vector<std::string_view> titles;
    for (const auto& row : rows) {
        titles.push_back(row.title);
    }
    return titles;
}

TEST(TomorrowBonus, EachRewardThatWaitsTakesTheNextRowInItsOwnOrder) {
    using Titles = std::vector<std::string_view>;
    ServerAccountInfo userType;
    // With the third flag set the binding row is left out; the same call without it yields that
    // row below.
    EXPECT_TRUE(tomorrowBonuses(userType, false, true, true).empty());

    const auto binding = tomorrowBonuses(userType, false, true, false);
    // Stops the test if the row is missing, since the next line indexes into the list.
    ASSERT_EQ(titlesOf(binding), Titles{"Binding Rewards"});
    EXPECT_EQ(binding[0].amount, 1000);
    EXPECT_TRUE(tomorrowBonuses(userType, false, false, false).empty());

    userType.SignTomorrow = 2550;
    userType.OnceTaskScore = 5;
    // Rows are packed without gaps, so the novice task sits at index 1 here, and its amount is the
    // OnceTaskScore set above.
    const auto rows = tomorrowBonuses(userType, true, true, false);
    EXPECT_EQ(titlesOf(rows), (Titles{"7 Day Package", "Novice Task", "Binding Rewards"}));
    EXPECT_EQ(rows[1].amount, 5);
    EXPECT_EQ(rows[1].go, TomorrowBonus::Go::NoviceTask);
}

} // namespace
} // namespace zandrel
