/*
 * Checks the form of the support answers: a question on a single line, an empty line, then the
 * answer, with an empty text for ids outside 1 to 7.
 */
#include "features/wallet/SupportLayer.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(SupportAnswers, EachOpensWithItsQuestionAndAnEmptyLineAndOnlySevenExist) {
    for (int id = 1; id <= 7; ++id) {
        const std::string_view answer = supportAnswer(id);
        const auto questionEnd = answer.find("\r\n\r\n");
        ASSERT_NE(questionEnd, std::string_view::npos) << id;
        EXPECT_GT(questionEnd, 0U) << id;
        EXPECT_GT(answer.size(), questionEnd + 4) << id << " has an answer after its question";
        // The first line feed must be the one in the separator, one place after its carriage
        // return.
        EXPECT_EQ(answer.find('\n'), questionEnd + 1) << id << " keeps its question on one line";
    }
    EXPECT_NE(supportAnswer(2), supportAnswer(5));
    for (const int outside : {0, 8, -1}) {
        EXPECT_TRUE(supportAnswer(outside).empty()) << outside;
    }
}

} // namespace
} // namespace zandrel
