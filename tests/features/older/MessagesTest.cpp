/*
 * Checks the texts and limits of the message screens, and the order of the help entries. The
 * functions under test take plain values and return a text, a count or a list, so no scene is
 * needed.
 */
#include "features/older/service/Messages.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Whole pieces are appended, so a character of several bytes stays intact.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(MessagesTest, PagesAreTenMessagesEach) {
    EXPECT_EQ(messages::pageCount(0), 0);
    EXPECT_EQ(messages::pageCount(10), 1);
    EXPECT_EQ(messages::pageCount(11), 2);
}

TEST(MessagesTest, FeedbackCountsDevanagariTwice) {
    EXPECT_EQ(messages::feedbackObjection(""), "Please enter your content");
    EXPECT_EQ(messages::feedbackObjection(repeated("a", 140)), std::nullopt);
    // Each of these characters counts as two, so 70 make exactly 140 and pass, while 71 make 142.
    // The limit is not in bytes: 70 of them are 210 bytes in UTF-8.
    EXPECT_EQ(messages::feedbackObjection(repeated("क", 70)), std::nullopt);
    EXPECT_EQ(messages::feedbackObjection(repeated("क", 71)), "The input text must not exceed 140");
}

TEST(MessagesTest, ThePlayersOwnShowsItsTextAndNoSender) {
    // The player's own text is in szSrcContent while szContent is empty; a system message has its
    // text in szContent.
    const tagShortMessage own{.cbRead = messages::playersOwn, .nMessageType = 2, .szContent = "", .szSrcContent = "hi"};
    EXPECT_EQ(messages::rowText(own), "hi");
    EXPECT_EQ(messages::senderKey(own), "NoReply");
    const tagShortMessage system{.cbRead = messages::unread, .nMessageType = 1, .szContent = "news"};
    EXPECT_EQ(messages::rowText(system), "news");
    EXPECT_EQ(messages::senderKey(system), "message_from_system");
}

} // namespace
} // namespace zandrel

#include "features/older/help/HelpLayer.h"

namespace zandrel {
namespace {

TEST(FaqTest, EntriesComeByAscendingOrder) {
    const auto list = Json::parse(R"([{"QuestionTitle":"c","SortID":3},{"QuestionTitle":"a","SortID":1},
                                      {"QuestionTitle":"b","SortID":2,"Answer":"yes"}])");
    ASSERT_TRUE(list);
    const auto entries = faqEntriesOf(*list);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].question, "a");
    EXPECT_EQ(entries[1].answer, "yes");
    EXPECT_EQ(entries[2].question, "c");
    // Anything but an array, here an object, gives no entries instead of an error.
    EXPECT_TRUE(faqEntriesOf(Json::object()).empty());
}

} // namespace
} // namespace zandrel
