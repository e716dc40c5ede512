/*
 * Checks how the service contact text becomes a list of agents. serviceEntries() splits the text
 * into raw entries without judging them, and serviceAgents() then drops the incomplete ones and
 * numbers the rest.
 */
#include "features/service/ShopAssistLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ServiceAgents, OnlyCompleteEntriesBecomeAgentsAndTakeTheNextNumber) {
    // An entry needs seven fields separated by semicolons; an eighth is ignored. A 0 in the fourth
    // field, as in Asha's entry, does not keep the agent out.
    const auto agents =
        serviceAgents({"11;911111111111;ravi.fb;1;600001;7;Ravi", "", "12;912222222222;;1;600002;0",
                       "13;913333333333;asha.fb;0;600003;x;Asha;extra", "14;914444444444;dev;1;600004;9;Dev"});
    ASSERT_EQ(agents.size(), 3U);
    EXPECT_EQ(agents[0].index, 1);
    EXPECT_EQ(agents[0].nickName, "Account: Ravi");
    EXPECT_EQ(agents[0].gameID, "ID: 600001");
    EXPECT_EQ(agents[0].dwUserID, 11U);
    EXPECT_EQ(agents[0].dwCustomID, 7U);
    EXPECT_EQ(agents[0].whatapp, "911111111111");
    EXPECT_EQ(agents[0].facebook, "ravi.fb");
    // The six-field entry is skipped without using up a number; a custom id that is no number is 0.
    EXPECT_EQ(agents[1].index, 2);
    EXPECT_EQ(agents[1].nickName, "Account: Asha");
    EXPECT_EQ(agents[1].dwCustomID, 0U);
    EXPECT_EQ(agents[2].index, 3);
    EXPECT_EQ(agents[2].gameID, "ID: 600004");
    EXPECT_TRUE(serviceAgents({}).empty());
}

TEST(ServiceAgents, TheContactTextIsAListOfEntriesOrOneEntry) {
    EXPECT_EQ(serviceEntries(R"(["1;2;3;1;5;6;A", "", "x"])"), (std::vector<std::string>{"1;2;3;1;5;6;A", "", "x"}));
    EXPECT_EQ(serviceEntries("1;2;3;1;5;6;A"), std::vector<std::string>{"1;2;3;1;5;6;A"});
    // JSON that is not a list is kept whole as a single entry.
    EXPECT_EQ(serviceEntries(R"({"phone": "1"})"), std::vector<std::string>{R"({"phone": "1"})"});
    // Empty text gives one empty entry and not an empty list; serviceAgents() skips such an entry.
    EXPECT_EQ(serviceEntries(""), std::vector<std::string>{""});
}

} // namespace
} // namespace zandrel
