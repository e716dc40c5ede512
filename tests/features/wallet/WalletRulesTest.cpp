/*
 * Checks the withdrawal rules and the texts for account records. A withdrawal passes through a
 * series of checks and the first that fails supplies the text key, so several cases break two
 * rules at once to pin down the order. The records part covers the game filter and the keys chosen
 * from a record's type and the sign of its change.
 */
#include "features/wallet/Records.h"
#include "features/wallet/WithdrawRules.h"

#include <functional>
#include <gtest/gtest.h>

namespace zandrel {
namespace {

/// One that passes, with nothing to spare in any limit.
struct Withdrawal {
    // Winnings are in hundredths: 100 rupees need exactly the 10,000 set below, so 9,999 is
    // refused.
    std::int64_t rupees = 100;
    PayoutDetails payout{
        .name = "Asha", .ifsc = "finp0111111", .account = "123456789", .email = "a@b.in", .phone = "4876543210"};
    // The day's sum counts what was withdrawn before, without this request: 99,999 passes with 100
    // more to come, 100,000 does not.
    WithdrawStanding standing{
        .infoArrived = true, .timesToday = 2, .amountToday = 99'999, .limits = {3, 100'000}, .winnings = 10'000};
};

TEST(WithdrawRules, EachCheckRefusesJustPastItsLimit) {
    // Paired changes fix the order: missing account information comes before an empty name, an
    // empty field before a bad amount, and the winnings before the phone number. The largest
    // 64-bit amount must be refused as over the winnings, although a hundred times that amount
    // does not fit the type. The starting IFSC is in lower case and passes; the refused one
    // differs in its fifth character, which has to be 0.
    const std::pair<std::function<void(Withdrawal&)>, std::string_view> cases[] = {
        {[](auto&) {}, ""},
        {[](auto& w) { w.payout = {.bModeUpi = true, .upi = "a@b"}; }, ""},
        {[](auto& w) { w.payout.account = std::string(18, '1'); }, ""},
        {[](auto& w) { w.payout.bModeUpi = true; }, "withdraw_incomplete"},
        {[](auto& w) { w.payout.ifsc = "", w.rupees = 0; }, "withdraw_incomplete"},
        {[](auto& w) { w.payout.name = "", w.standing.infoArrived = false; }, "database_tip1"},
        {[](auto& w) { w.rupees = 99; }, "withdraw_too_little"},
        {[](auto& w) { w.standing.timesToday = 3; }, "withdraw_too_often"},
        {[](auto& w) { w.standing.amountToday = 100'000; }, "withdraw_day_full"},
        {[](auto& w) { w.standing.winnings = 9'999, w.payout.phone = ""; }, "withdraw_over_winnings"},
        {[](auto& w) { w.rupees = std::numeric_limits<std::int64_t>::max(); }, "withdraw_over_winnings"},
        {[](auto& w) { w.payout.phone = "987654321"; }, "mobile_not_ten_digits"},
        {[](auto& w) { w.payout.phone = "3876543210"; }, "mobile_invalid"},
        {[](auto& w) { w.payout.account = "12345678"; }, "withdraw_bad_account"},
        {[](auto& w) { w.payout.email = "a@b.c"; }, "withdraw_bad_email"},
        {[](auto& w) { w.payout.ifsc = "FINP1111111"; }, "withdraw_bad_ifsc"},
    };
    for (int row = 0; const auto& [change, expected] : cases) {
        // Built anew for each row, so that no change carries over into the next.
        Withdrawal withdrawal;
        change(withdrawal);
        const auto refusal = checkWithdrawal(withdrawal.rupees, withdrawal.payout, withdrawal.standing);
        EXPECT_EQ(refusal ? refusal->textKey : "", expected) << "row " << row;
        ++row;
    }
}

TEST(WithdrawRules, TheFirstAmountIsTheSmallestWithdrawalAndASeventhIsDropped) {
    using Amounts = std::vector<std::int64_t>;
    // The first amount is replaced whatever its size, 200 as well as 1, but an empty list stays
    // empty and gains no smallest amount.
    EXPECT_EQ(withdrawAmounts({200, 500, 1000}, 100), (Amounts{100, 500, 1000}));
    EXPECT_EQ(withdrawAmounts({1, 2, 3, 4, 5, 6, 7}, 100), (Amounts{100, 2, 3, 4, 5, 6}));
    EXPECT_EQ(withdrawAmounts({}, 100), Amounts{});
}

TEST(Records, TheGameFilterTakesEveryNamedGameButNotTheUnnamedOne) {
    // The values are the change and the type. Type 1000 is the unnamed game and is filtered out,
    // though movementKey() still reads it as a loss; type 1057 is game 57.
    const std::vector<tagTrunoverNew> records{{{}, 1, 18}, {{}, -2, 1000}, {{}, 3, 1057}, {{}, 4, 12}};
    const auto games = getInfoListWith(records, gameMovements.id);
    ASSERT_EQ(games.size(), 2U);
    EXPECT_EQ(games[0].nTypeID, 18);
    EXPECT_EQ(gameKindOf(games[1]), 57);
    EXPECT_EQ(getInfoListWith(records, allMovements.id).size(), 4U);
    EXPECT_EQ(movementKey(records[1]), "movement_lose");
    EXPECT_EQ(movementKey(records[3]), "movement_extra");
}

TEST(Records, TransactionsReadAsTheirTypeWithUnknownTypesABonusAndGamesAWinOrALoss) {
    // Types 1000 and 1057 go by the sign of the change, and a change of 0 counts as a win. Type 5
    // is not a known one and falls back to the bonus text.
    const std::pair<tagTrunoverNew, std::string_view> cases[] = {
        {{{}, 100, 29}, "transaction_register"}, {{{}, 100, 5}, "transaction_bonus"},
        {{{}, 100, 50}, "movement_deposit"},     {{{}, 0, 1000}, "movement_win"},
        {{{}, -1, 1000}, "movement_lose"},       {{{}, -1, 1057}, "movement_lose"},
        {{{}, 100, 18}, "movement_games"},       {{{}, 100, 12}, "transaction_extra"},
    };
    for (const auto& [record, key] : cases) {
        EXPECT_EQ(transactionKey(record), key) << record.nTypeID << " " << record.nChangeScore;
    }
    EXPECT_EQ(transactionTypes.size(), 18U);
}

} // namespace
} // namespace zandrel
