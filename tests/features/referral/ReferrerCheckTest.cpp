/*
 * Runs checkReferrerId over a table of typed texts and compares both the accepted number and the
 * refusal shown.
 */
#include "features/referral/BindAccountLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ReferrerCheck, DotsAreDroppedAndOnlyAnotherPlayersNumberPasses) {
    constexpr std::uint32_t own = 500001;
    // Each row holds the typed text, the accepted id and the refusal. An accepted id goes with an
    // empty refusal, and a refused text with no id.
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

} // namespace
} // namespace zandrel
