/*
 * Checks the referral rules as plain functions, with no scene or server: whether a typed referrer
 * id is acceptable, what a share pays and reports, and how milestones and gift boxes look. Reply
 * structures are built by hand and passed in, and the tests compare the display values that come
 * back. The gift box claims go through JSON text, so that differently shaped replies can be tried.
 */
#include "engine/io/Json.h"
#include "features/referral/BindAccountLayer.h"
#include "features/referral/SpreadLayer.h"
#include "features/referral/SpreadSimpleLayer.h"
#include "features/referral/TargetShareLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// The dots go before the other checks, which is why "..." is refused as empty and not as illegal.
// 99999999999 is made of digits but does not fit 32 bits, so it is refused as illegal too.
TEST(ReferrerCheck, DotsAreDroppedAndOnlyAnotherPlayersNumberPasses) {
    constexpr std::uint32_t own = 500001;
    const std::tuple<std::string_view, std::optional<std::uint32_t>, std::string_view> cases[] = {
        {"500002", 500002, ""},
        {"500.002", 500002, ""},
        {"", std::nullopt, "推广员ID不能为空!"},
        {"...", std::nullopt, "推广员ID不能为空!"},
        {"50a002", std::nullopt, "请输入合法的推广员ID!"},
        {"-5", std::nullopt, "请输入合法的推广员ID!"},
        {"99999999999", std::nullopt, "请输入合法的推广员ID!"},
        {"500001", std::nullopt, "不能绑定自己!"},
    };
    for (const auto& [typed, gameId, refusal] : cases) {
        const auto check = checkReferrerId(typed, own);
        EXPECT_EQ(check.gameId, gameId) << typed;
        EXPECT_EQ(check.refusal, refusal) << typed;
    }
}

TEST(ShareReward, TheToastNamesOnlyWhatWasPaid) {
    EXPECT_EQ(shareRewardText(2, 500), "恭喜您获得 2钻石 500金币 的分享奖励!");
    EXPECT_EQ(shareRewardText(0, 500), "恭喜您获得 500金币 的分享奖励!");
    // A negative amount counts as nothing paid, just like zero.
    EXPECT_EQ(shareRewardText(3, -1), "恭喜您获得 3钻石 的分享奖励!");
    EXPECT_EQ(shareRewardText(0, 0), "恭喜您获得 的分享奖励!");
}

// Builds milestones at 1, 3 and 5 friends. The rewards are in hundredths, so 12'50 is shown as
// 12.5; `claimed` holds one flag for each milestone in the same order.
CMD_GP_ShareResult milestonesOf(std::uint16_t friends, std::array<std::uint8_t, 3> claimed = {}) {
    return {friends, {{{1, 10'00, claimed[0]}, {3, 12'50, claimed[1]}, {5, 80'00, claimed[2]}}}};
}

TEST(Milestones, OnlyAReachedUnclaimedMilestoneCanBeClaimed) {
    const auto views = milestoneViews(milestonesOf(3));
    EXPECT_EQ(views[0].reward, "₹10");
    EXPECT_EQ(views[1].reward, "₹12.5");
    EXPECT_EQ(views[2].friends, "5 friends");
    EXPECT_EQ(views[0].progress, "3/1");
    EXPECT_EQ(views[1].progress, "3/3");
    EXPECT_EQ(views[2].progress, "3/5");
    EXPECT_TRUE(views[0].claimable);
    // Reaching the number exactly is enough: 3 friends of 3.
    EXPECT_TRUE(views[1].claimable);
    EXPECT_FALSE(views[2].claimable);

    // With nine friends every milestone is reached, so the claimed flags alone decide. The
    // progress text is not capped and reads 9/5.
    const auto claimed = milestoneViews(milestonesOf(9, {1, 0, 1}));
    EXPECT_FALSE(claimed[0].claimable);
    EXPECT_TRUE(claimed[1].claimable);
    EXPECT_FALSE(claimed[2].claimable);
    EXPECT_EQ(claimed[2].progress, "9/5");
}

TEST(Milestones, TheBarRunsToTheLastMilestoneAndStopsThere) {
    EXPECT_FLOAT_EQ(milestonePercent(milestonesOf(0)), 0);
    // The last milestone, 5 friends, is the full bar: 3 / 5 gives 60 percent. Seven friends would
    // give 140 and are capped at 100.
    EXPECT_FLOAT_EQ(milestonePercent(milestonesOf(3)), 60);
    EXPECT_FLOAT_EQ(milestonePercent(milestonesOf(7)), 100);
    // A default result must give a full bar; with a target of zero, a plain division would have no
    // usable value.
    EXPECT_FLOAT_EQ(milestonePercent(CMD_GP_ShareResult{}), 100);
}

TEST(Milestones, TheLinkNamesThePlayerAndTheChannelWhenThereIsOne) {
    EXPECT_EQ(referralLink("https://web.example", 1234567, "5"),
              "https://web.example/down/?from_gameid=1234567&channelCode=5");
    EXPECT_EQ(referralLink("https://web.example", 1234567, ""), "https://web.example/down/?from_gameid=1234567");
    // The channel is percent-encoded. A raw "&" would end the parameter early and start another
    // one.
    EXPECT_EQ(referralLink("https://web.example", 1, "a&b=c"),
              "https://web.example/down/?from_gameid=1&channelCode=a%26b%3Dc");
}

TEST(Milestones, AShareReportsTheLastShareTaskStillInProgress) {
    const auto task = [](int id, int type, int status) {
        return UserTask{.TaskId = id, .TaskType = type, .TaskStatus = status};
    };
    EXPECT_EQ(openShareTask({}), std::nullopt);
    EXPECT_EQ(openShareTask({task(4, UserTask::shareType, UserTask::rewardReady)}), std::nullopt);
    EXPECT_EQ(openShareTask({task(4, UserTask::watchType, UserTask::inProgress)}), std::nullopt);
    // Tasks 4 and 6 both qualify and the later one wins. Task 5 has another type and the reward of
    // task 7 is already taken, so neither replaces 6.
    EXPECT_EQ(openShareTask({task(4, UserTask::shareType, UserTask::inProgress), task(5, 1, UserTask::inProgress),
                             task(6, UserTask::shareType, UserTask::inProgress),
                             task(7, UserTask::shareType, UserTask::rewardTaken)}),
              6);
}

TEST(GiftBoxes, ABoxPulsesOnceReachedAndFadesOnceClaimed) {
    // Five of ten friends: the box lacks the pulse and the frame but stays enabled, so enabled
    // does not mean claimable.
    const GiftBoxLook short_ = giftBoxLook({.ConfigID = 1, .SpreadNum = 10}, 5);
    EXPECT_TRUE(short_.enabled);
    EXPECT_FALSE(short_.pulse || short_.frame || short_.claimedMark);
    EXPECT_EQ(short_.invite, "10位好友");

    const GiftBoxLook open = giftBoxLook({.ConfigID = 1, .SpreadNum = 5}, 5);
    EXPECT_TRUE(open.enabled && open.pulse && open.frame);
    EXPECT_FALSE(open.claimedMark);
    EXPECT_EQ(open.opacity, 255);

    // The claimed flag overrides the count: 5 friends are more than the 1 needed, yet the box is
    // disabled and faded to opacity 200.
    const GiftBoxLook claimed = giftBoxLook({.ConfigID = 1, .SpreadNum = 1, .Flag = true}, 5);
    EXPECT_FALSE(claimed.enabled || claimed.pulse || claimed.frame);
    EXPECT_TRUE(claimed.claimedMark);
    EXPECT_EQ(claimed.opacity, 200);
    EXPECT_EQ(giftBoxLook({}, 0).invite, "0位好友");
}

TEST(GiftBoxes, AClaimPaysTheBoxsOwnFiguresOnlyWhenTheReplyIsValid) {
    const SpreadGift gift{.ConfigID = 7, .PresentDiamond = 10, .PresentPropNum = 2};
    // The parse result is dereferenced unchecked, so every body passed in must be well-formed
    // JSON.
    const auto claimOf = [&](std::string_view body, const SpreadGift& box) {
        return giftBoxClaim(*Json::parse(body), box);
    };
    // The reply's 999 diamonds are ignored; the 10 diamonds and 2 trumpets come from the box
    // itself.
    const auto paid = claimOf(R"({"msg": "ok", "data": {"valid": true, "diamond": 999}})", gift);
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->granted);
    EXPECT_EQ(paid->diamonds, 10);
    EXPECT_EQ(paid->trumpets, 2);
    EXPECT_EQ(paid->message, "恭喜获得 10 钻石奖励!恭喜获得 2 个大喇叭奖励!");

    // A numeric 1 counts as valid too, and a reward of zero leaves its sentence out of the
    // message.
    const auto onlyTrumpets =
        claimOf(R"({"data": {"valid": 1}})", {.ConfigID = 7, .PresentDiamond = 0, .PresentPropNum = 3});
    ASSERT_TRUE(onlyTrumpets);
    EXPECT_EQ(onlyTrumpets->diamonds, 0);
    EXPECT_EQ(onlyTrumpets->message, "恭喜获得 3 个大喇叭奖励!");

    // A false flag, a missing flag and missing data all count as a refusal: nothing is paid, and
    // the server's own text is shown.
    for (const std::string_view refused : {R"({"msg": "奖励已领取", "data": {"valid": false}})",
                                           R"({"msg": "奖励已领取", "data": {}})", R"({"msg": "奖励已领取"})"}) {
        const auto claim = claimOf(refused, gift);
        ASSERT_TRUE(claim) << refused;
        EXPECT_FALSE(claim->granted) << refused;
        EXPECT_EQ(claim->diamonds, 0) << refused;
        EXPECT_EQ(claim->message, "奖励已领取") << refused;
    }
    // A body that is not an object yields no claim at all, which differs from a refusal that
    // carries a message.
    EXPECT_FALSE(claimOf("[1, 2]", gift));
}

} // namespace
} // namespace zandrel
