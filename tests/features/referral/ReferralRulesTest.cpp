#include "features/referral/BindAccountLayer.h"
#include "features/referral/SpreadSimpleLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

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
    EXPECT_EQ(shareRewardText(3, -1), "恭喜您获得 3钻石 的分享奖励!");
    EXPECT_EQ(shareRewardText(0, 0), "恭喜您获得 的分享奖励!");
}

} // namespace
} // namespace zandrel
