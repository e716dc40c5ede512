#include "features/rewards/UiActivity.h"
#include "engine/io/Json.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ActivityBoard, OnlyActivitiesWithABannerFileGetAnEntry) {
    const auto activities = Json::parse(R"([
        {"ResourceURL": "https://cdn.example/a/week.png", "LinkURL": 4, "SortID": 2, "Title": "Cash week"},
        {"ResourceURL": "", "LinkURL": "1", "Title": "No banner"},
        {"LinkURL": "1", "Title": "No address"},
        {"ResourceURL": "https://cdn.example/a/", "Title": "No file"},
        {"ResourceURL": "https://cdn.example/a/..", "Title": "Not a file"},
        {"ResourceURL": "https://cdn.example/b/week.png", "LinkURL": "https://events.example", "Title": "Same file"}
    ])");
    ASSERT_TRUE(activities);
    const auto entries = activityEntries(*activities);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].imageName, "week.png");
    EXPECT_EQ(entries[0].LinkURL, "4");
    EXPECT_EQ(entries[0].SortID, 2);
    EXPECT_EQ(entries[0].NoticeTitle, "Cash week");
    EXPECT_EQ(entries[1].imageName, "week.png");
    EXPECT_EQ(entries[1].LinkURL, "https://events.example");
    EXPECT_TRUE(activityEntries(Json()).empty());
}

TEST(ActivityBoard, ANumberIsAJumpAndAnyOtherTextAPage) {
    const std::pair<std::string_view, ActivityJump> cases[] = {
        {"", ActivityJump::None},       {"1", ActivityJump::SignIn},
        {"2", ActivityJump::Share},     {"3", ActivityJump::Match},
        {"4", ActivityJump::Shop},      {"7", ActivityJump::Unlisted},
        {"44", ActivityJump::Unlisted}, {"https://events.example", ActivityJump::WebPage},
        {"4a", ActivityJump::WebPage},  {"-4", ActivityJump::WebPage},
    };
    for (const auto& [link, jump] : cases) {
        EXPECT_EQ(jumpOf(link), jump) << link;
    }
}

} // namespace
} // namespace zandrel
