/*
 * Checks what a reward reply does to the account held in the login state, and how rewards and
 * ranking numbers are turned into icons and text. The RewardClaim cases start from the balances
 * set before each of them, so the expected amounts are results of those starting values. Two ways
 * of booking are kept apart: wealth sent by the server overwrites, while a referral gift is added
 * on top. The RewardPush and RankReward cases use no login state and compare returned values
 * alone.
 */
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Json.h"
#include "features/rewards/RewardLayer.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

class RewardClaim : public RuntimeTest {
protected:
    void SetUp() override {
        AccountInfo& account = loginState().tabAccountInfo;
        account.dwUserID = 42;
        account.lUserScore = 10'000;
        account.lDiamond = 7;
        loginState().nLargeTrumpetCount = 1;
    }
    static Json parse(std::string_view text) { return Json::parse(text).value(); }
};

TEST_F(RewardClaim, OnlyAValidObjectIsAGrant) {
    EXPECT_TRUE(rewards::granted(parse(R"({"code": 0, "data": {"valid": true}})")));
    // Being truthy is not enough: the number 1 is not taken for true, an array is not the object
    // looked for, and a friendly message does not make up for missing data.
    for (const char* refused : {R"({"msg": "x", "data": {"valid": false}})", R"({"data": {"valid": 1}})",
                                R"({"data": [true]})", R"({"code": 1, "msg": "ok"})"}) {
        EXPECT_FALSE(rewards::granted(parse(refused))) << refused;
    }
}

TEST_F(RewardClaim, TheServersWealthReplacesOnlyWhatTheReplyGives) {
    const AccountInfo& account = loginState().tabAccountInfo;
    // A ranking reward of diamonds alone leaves the balance as it was, and one of nothing changes nothing.
    rewards::applyServerWealth(parse(R"({"valid": true, "diamond": 11})"));
    EXPECT_EQ(account.lDiamond, 11);
    EXPECT_EQ(account.lUserScore, 10'000);
    // A score that is text counts as not given. The calls build on each other, so the diamonds
    // stay at the 11 of the step before and do not go back to 7.
    rewards::applyServerWealth(parse(R"({"valid": true, "score": "many"})"));
    EXPECT_EQ(account.lDiamond, 11);
    EXPECT_EQ(account.lUserScore, 10'000);
    // A zero that is present is written like any other value, which tells it apart from a missing
    // key: the diamonds fall from 11 to 0.
    rewards::applyServerWealth(parse(R"({"valid": true, "score": 12000, "diamond": 0})"));
    EXPECT_EQ(account.lUserScore, 12'000);
    EXPECT_EQ(account.lDiamond, 0);
}

TEST_F(RewardClaim, AReferralGiftAddsToWhatIsHeld) {
    // Diamonds go from 7 to 7 + 3 = 10 and trumpets from 1 to 1 + 2 = 3.
    rewards::applySpreadGrant({.ldiamond = 3, .npropertyid = 9, .npropertycount = 2});
    EXPECT_EQ(loginState().tabAccountInfo.lDiamond, 10);
    EXPECT_EQ(loginState().nLargeTrumpetCount, 3);
    EXPECT_EQ(loginState().tabAccountInfo.lUserScore, 10'000);
}

TEST(RewardPush, IconsFollowWhatTheRewardGives) {
    using Icons = std::vector<std::string>;
    EXPECT_EQ(rewards::iconsOf({.ldiamond = 2, .npropertyid = 5}), (Icons{"sp_diamond", "sp_trumpet"}));
    EXPECT_EQ(rewards::iconsOf({.npropertyid = 5}), Icons{"sp_trumpet"});
    // A count without a property id gives no icon; the id decides, not the count.
    EXPECT_TRUE(rewards::iconsOf({.npropertycount = 4}).empty());
}

TEST(RankReward, NumbersTakeTheirBands) {
    struct Case {
        std::int64_t value;
        const char* ranked;
        const char* unranked;
    };
    // The band is chosen before rounding: 99,999,999 is still below 亿 (10^8), so it stays in 万
    // (10^4) although it then reads 10000.0. The ranked text keeps one decimal, the unranked one
    // none, so 260,000,000 reads 2.6 in one and 3 in the other.
    for (const Case& each : {Case{9999, "9999", "9999"}, Case{10000, "1.0万", "1万"}, Case{123456, "12.3万", "12万"},
                             Case{99'999'999, "10000.0万", "10000万"}, Case{260'000'000, "2.6亿", "3亿"}}) {
        EXPECT_EQ(rewards::rankValueText(each.value), each.ranked) << each.value;
        EXPECT_EQ(rewards::unrankedBalanceText(each.value), each.unranked) << each.value;
    }
    EXPECT_EQ(rewards::goldText(800).text, "/800");
    EXPECT_FALSE(rewards::goldText(800).tenThousands);
    // 25000 is 2.5 ten-thousands and reads 2; the unit is reported by the flag and not written in
    // the text.
    EXPECT_EQ(rewards::goldText(25000).text, "/2");
    EXPECT_TRUE(rewards::goldText(25000).tenThousands);
}

} // namespace
} // namespace zandrel
