/*
 * Tests the screen on which a club's owner accepts or refuses applications, with touches on its
 * rows and a sandbox server that journals each answer. The fixture creates the club, files the
 * applications, waits until the session holds them and then opens the screen. The tests find rows
 * by message id and judge the result by the answers the server received, not by what the screen
 * shows.
 */
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "features/club/ClubApplyMsgLayer.h"
#include "sandbox/club/ClubServer.h"
#include "tests/support/LoginTest.h"

#include <fmt/format.h>
#include <ranges>

namespace zandrel {
namespace {

/// The owner's review of the applications to a club of theirs, against the sandbox's club server.
class ClubApplications : public LoginTest {
protected:
    /// Logs in to the clubs with so many applications to the player's club, which is the one on show, and opens the
    /// review.
    ClubApplyMsgLayer& open(std::size_t applicants) {
        logIn();
        auto& clubs = server.get<sandbox::ClubServer>();
        const auto groupId = clubs.createClub(loginState().tabAccountInfo.dwUserID, "mine").property.dwGroupID;
        clubFrame().setViewFrame(scene().add<Node>(), [](const ClubOutcome&) {});
        clubFrame().reSetAndLogin();
        EXPECT_TRUE(stepUntil([] { return clubFrame().linkState() == ClubLink::Listed; }));
        // Applications are filed only once the session is listed, and the screen opens only after
        // all have arrived.
        for (std::size_t applicant = 0; applicant < applicants; ++applicant) {
            EXPECT_NE(clubs.apply(server.accounts().create().userId, groupId), nullptr);
        }
        EXPECT_TRUE(stepUntil([&] { return clubFrame().m_tabApplyRespondMsg.size() == applicants; }));
        clubFrame().m_nCurrentClub = groupId;
        auto* review = scene().add<ClubApplyMsgLayer>(&scene(), TransitionLayer::SECOND_LEVEL);
        step(0.5);
        // Forgetting the journal last makes the counts of a test start at zero.
        server.journal().forget();
        return *review;
    }
    static const tagIMApplyMessage& application(std::size_t index) {
        return clubFrame().m_tabApplyRespondMsg.at(index);
    }
    static Node& row(const tagIMApplyMessage& message) {
        return *scene().require(fmt::format("content/apply_{}", message.dwMessageID));
    }
    /// Every answer sent.
    std::size_t answers() { return server.journal().count("club SUB_GA_APPLY_RESPOND"); }
    std::size_t answers(const tagIMApplyMessage& message, std::uint8_t status) {
        return server.journal().count(
            fmt::format("club SUB_GA_APPLY_RESPOND dwMessageID:{} cbApplyStatus:{}", message.dwMessageID, status));
    }
};

TEST_F(ClubApplications, RowsShowTheGameIdAloneAndTheFirstApplicationIsTheLowest) {
    open(3);
    std::vector<float> heights;
    for (std::size_t index = 0; index < 3; ++index) {
        Node& shown = row(application(index));
        EXPECT_EQ(shown.require<Label>("txt_ID")->text(), std::to_string(application(index).dwApplyerGameID));
        heights.push_back(shown.worldBox().y);
    }
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
}

TEST_F(ClubApplications, ARowButtonActsOnlyForATouchThatMovedAtMost30UnitsEachWay) {
    open(3);
    // Copies, because an answered application leaves the list that application() refers into.
    const auto first = application(0);
    const auto second = application(1);
    const Vec2 pass = row(first).require("btn_pass")->worldBox().center();
    for (const Vec2 moved : {Vec2{31, 0}, Vec2{0, -31}, Vec2{-31, 31}, Vec2{0, 31}}) {
        drag(pass, pass + moved);
        exchange();
        EXPECT_EQ(answers(), 0U) << moved.x << "," << moved.y;
    }
    // Moves about 42 units in a straight line yet counts, since 30 is the limit for each axis and
    // not for the distance.
    drag(pass, pass + Vec2{30, -30});
    exchange();
    EXPECT_EQ(answers(first, APPLY_STATUS_AGREE), 1U);
    tap(*row(second).require("btn_delete"));
    exchange();
    EXPECT_EQ(answers(second, APPLY_STATUS_REFUSE), 1U);
    EXPECT_EQ(answers(), 2U);
}

TEST_F(ClubApplications, ATouchReleasedWhereTheListNoLongerShowsTheButtonDoesNothing) {
    open(12);
    auto* list = scene().require<ListView>("content");
    ASSERT_GT(list->maxOffset(), 0);
    const float edge = list->worldBox().y;
    // The highest row whose button lies below the list's edge, scrolled until that edge halves its button.
    const tagIMApplyMessage* hiddenMessage = nullptr;
    // Later applications stand higher, so going backwards meets the highest hidden row first.
    for (const tagIMApplyMessage& message : std::views::reverse(clubFrame().m_tabApplyRespondMsg)) {
        if (row(message).require("btn_pass")->worldBox().top() < edge) {
            hiddenMessage = &message;
            break;
        }
    }
    ASSERT_NE(hiddenMessage, nullptr);
    // Copied before answering, as the pointer leads into the session's list.
    const tagIMApplyMessage message = *hiddenMessage;
    Node* hidden = &row(message);
    // A larger offset raises the rows. With the edge at 100 and the button's centre at 60, 40 more
    // puts the centre on the edge.
    list->scrollTo(list->offset() + edge - hidden->require("btn_pass")->worldBox().center().y);
    frame();
    const Rect button = hidden->require("btn_pass")->worldBox();
    ASSERT_LT(button.y, edge - 10);
    ASSERT_GT(button.top(), edge + 10);
    const float x = button.center().x;
    // The touch moves only 13 units, well within the limit of 30. What stops it is the release
    // point, which lies on the button but below the visible list.
    drag({x, edge + 5}, {x, edge - 8});
    exchange();
    EXPECT_EQ(answers(), 0U);
    tap(Vec2{x, edge + 8});
    exchange();
    EXPECT_EQ(answers(message, APPLY_STATUS_AGREE), 1U);
    EXPECT_EQ(answers(), 1U);
}

} // namespace
} // namespace zandrel
