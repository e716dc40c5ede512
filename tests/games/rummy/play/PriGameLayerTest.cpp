/*
 * Runs the private-table overlay, its vote to dismiss the room, the final standings and the marks
 * list on a real game layer, and checks label texts, visibility and positions. Most tests share a
 * fixture that seats five users, sets fields of the PriRoom singleton and then calls the overlay
 * or the vote panel directly. Timed behaviour is driven by stepping the stage, so a check depends
 * on the steps taken before it. PriRoom outlives a test, so what one sets there has to be undone
 * before the next.
 */
#include "games/rummy/play/privateroom/PriGameLayer.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/privateroom/CreateChoices.h"
#include "games/rummy/play/privateroom/DismissLayer.h"
#include "games/rummy/play/privateroom/MarkLayer.h"
#include "games/rummy/play/privateroom/PriRoomAAPayLayer.h"
#include "games/rummy/play/view/GameViewLayer.h"
#include "table/privateroom/PriRoom.h"
#include "tests/support/RoomTest.h"

namespace zandrel::rummy {
namespace {

/// A private table at which the player sits in chair 2 with others in chairs 0, 1, 3 and 5; chair 4 is empty.
class PrivateTable : public RoomTest {
protected:
    // The private flag and the factory are set before sitting down. The factory stores the layer
    // in game, which must be filled by the time the overlay is created from it.
    PrivateTable() {
        user().bPrivateRoom = true;
        lobby->makeGame = [this] { return game = create<GameLayer>(session.get(), lobby); };
        sitDown();
        // Ids and chairs deliberately differ: user10 sits in chair 3 and user11 in chair 5. With
        // the player in chair 2 that makes five seated, the number the tests on a full room count
        // with.
        for (const auto& [id, chair] : {std::pair{8U, 0}, {9U, 1}, {10U, 3}, {11U, 5}}) {
            enters(id, {myTable, static_cast<std::uint16_t>(chair), yl::US_SIT});
        }
        overlay = create<PriGameLayer>(game.get());
        game->addPrivateGameLayer(overlay);
        // A borrowed pointer into the overlay, so it must not be used once the overlay has gone.
        dismiss = dynamic_cast<DismissLayer*>(overlay->dismissLayer());
    }
    ~PrivateTable() override {
        // The singleton keeps its data between tests. Without the reset a room number such as 42
        // would carry over, and the first test's check for 000000 would depend on the order of
        // running.
        PriRoom::getInstance().reSet();
        user().bPrivateRoom = false;
    }

    [[nodiscard]] std::string text(const std::string& target) const { return overlay->require<Label>(target)->text(); }
    // Rows of the vote panel count from 1 and are not chairs: row 1 is the asker's, and the others
    // follow in chair order.
    [[nodiscard]] std::string row(int number, const char* part) const {
        return dismiss->require(fmt::format("user_node{}", number))->require<Label>(part)->text();
    }
    // Judged by the agree button alone, which stands here for the whole offer to vote.
    [[nodiscard]] bool answering() const { return dismiss->require("btn_agree")->isVisible(); }
    // Builds the record of a seated user without sending it, so the tests can hand it straight to
    // the vote panel.
    static tagMobileUserInfoHead seated(std::uint32_t id, std::uint16_t chair) {
        return userAt(id, {myTable, chair, yl::US_SIT});
    }

    std::shared_ptr<GameLayer> game;
    std::shared_ptr<PriGameLayer> overlay;
    DismissLayer* dismiss = nullptr;
};

TEST_F(PrivateTable, TheRoundButtonShowsTheRoomPaddedAndZeroBeforeTheFirstTip) {
    overlay->onRefreshInfo();
    EXPECT_EQ(text("num_roomID"), "000000");
    EXPECT_EQ(text("num_count"), "0");
    EXPECT_EQ(text("num_count1"), " / 0");

    auto& data = PriRoom::getInstance().m_tabPriData;
    data.dwPersonalRoomID = 42;
    data.dwPlayCount = 3;
    data.dwDrawCountLimit = 8;
    overlay->onRefreshInfo();
    // The labels pad the room to six digits, 42 becoming 000042, while the invitation further down
    // carries it unpadded as [42].
    EXPECT_EQ(text("num_roomID"), "000042");
    EXPECT_EQ(text("Text_roomID"), "000042");
    EXPECT_EQ(text("num_count"), "3");
    EXPECT_EQ(text("num_count1"), " / 8");
    EXPECT_THAT(inviteMessage("https://share.example", 500001, 42),
                testing::AllOf(testing::HasSubstr("https://share.example/web/index.html?from_gameid=500001"
                                                  "&channelCode=0\r\n"),
                               testing::EndsWith("[42] to join your friend's table to play together.")));
}

TEST_F(PrivateTable, InvitationsGoOnceARoundHasBegunAndForOthersInAPasswordRoom) {
    auto& rooms = PriRoom::getInstance();
    Node* panel = overlay->require("Panel_Invite");
    overlay->onRefreshInfo();
    EXPECT_TRUE(panel->isVisible());

    // With a password the owner's flag decides: true keeps the panel, false hides both the panel
    // and the invite button. Without a password, as just above, the panel shows though the flag
    // was not set here.
    rooms.m_tabPriData.bRoomPwd = true;
    rooms.m_bIsMyRoomOwner = true;
    overlay->onRefreshInfo();
    EXPECT_TRUE(panel->isVisible()) << "the owner may invite to a password room";
    rooms.m_bIsMyRoomOwner = false;
    overlay->onRefreshInfo();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(overlay->require("bt_invite_1")->isVisible());
}

TEST_F(PrivateTable, ARoomForFewerPlayersThanChairsIsFullOnceTheyHaveSatDown) {
    auto& rooms = PriRoom::getInstance();
    Node* panel = overlay->require("Panel_Invite");
    // Chairs 0, 1, 2, 3 and 5 are taken. A rule for six leaves one place and the panel stays; a
    // rule for five is already met, although chair 4 is still empty.
    rooms.m_tabTableRule = {1, 6, 6};
    overlay->onRefreshInfo();
    EXPECT_TRUE(panel->isVisible()) << "five of six";
    rooms.m_tabTableRule = {1, 5, 5};
    overlay->onRefreshInfo();
    EXPECT_FALSE(panel->isVisible()) << "five of five";
    for (const auto& [rule, players] :
         std::vector<std::pair<std::vector<std::uint8_t>, std::optional<int>>>{{{}, std::nullopt},
                                                                               {{1}, std::nullopt},
                                                                               {{1, 1, 1}, std::nullopt},
                                                                               {{1, 7, 7}, std::nullopt},
                                                                               {{1, 2, 2}, 2}}) {
        // A count comes back only from a rule that is long enough and in range: an empty or
        // one-byte rule, 1 player and 7 players give nothing, while {1, 2, 2} gives 2.
        EXPECT_EQ(rulePlayers(rule), players) << rule.size();
    }
}

TEST_F(PrivateTable, TheLobbysInvitationCarriesTheTableAndItsPassword) {
    // Password 0 means there is none, and the text then equals the plain invitation. Another value
    // adds one more line at the end.
    EXPECT_EQ(roomInvitation("https://share.example", 500001, 42, 0),
              inviteMessage("https://share.example", 500001, 42));
    EXPECT_EQ(roomInvitation("https://share.example", 500001, 42, 246810),
              inviteMessage("https://share.example", 500001, 42) + "\r\nRoom password: 246810");
}

TEST_F(PrivateTable, TheStandingsListTheSeatedChairsWithATotalAfterTwoSeconds) {
    PriRoom::getInstance().m_tabPriData.dwPersonalRoomID = 42;
    // Totals are indexed by chair and shown divided by 100, so 1250 reads +12.5 and -950 reads
    // -9.5. A plus sign is written out for a gain.
    CMD_GR_PersonalTableEnd end{.lScore = {1250, -300, 0, -950, 700, 0}};
    overlay->onPriGameEnd(end, {});
    EXPECT_TRUE(game->isPriOver);
    Node* standings = overlay->require(PriGameLayer::endLayerName);
    // The two steps bracket the delay: at 1.9 seconds the standings are still hidden, at 2.1 they
    // show.
    step(1.9);
    EXPECT_FALSE(standings->isVisible());
    step(0.2);
    EXPECT_TRUE(standings->isVisible());
    EXPECT_EQ(standings->require<Label>("Text_36")->text(), "RoomID:000042");

    // Chair 2 is the player's at 0, and chair 4 has nobody: three rows remain, in chair order.
    const auto total = [&](int row) { return standings->require(fmt::format("FileNode_{}", row)); };
    EXPECT_EQ(total(1)->require<Label>("Text_1_3")->text(), "+12.5");
    EXPECT_TRUE(total(1)->require("Sprite_13")->isVisible());
    EXPECT_EQ(total(2)->require<Label>("Text_1_3")->text(), "-3");
    EXPECT_FALSE(total(2)->require("Sprite_13")->isVisible());
    EXPECT_EQ(total(3)->require<Label>("Text_1_3")->text(), "-9.5");
    // Chair 5 is taken but has a total of 0, so like chair 2 it gets no row. The 700 entered for
    // the empty chair 4 is dropped too.
    EXPECT_FALSE(total(4)->isVisible());
    EXPECT_TRUE(standings->require("Score_bg1")->isVisible());
    EXPECT_TRUE(standings->require("Score_bg2")->isVisible());
    EXPECT_FALSE(standings->require("Score_bg3")->isVisible());

    // A second end must replace the first standings instead of adding a node beside them. Chair 5
    // alone has a total now, so it moves up to the first row, and 500 reads +5. The text is there
    // at once, without waiting for the delay.
    end.lScore = {0, 0, 0, 0, 0, 500};
    overlay->onPriGameEnd(end, {});
    const auto siblings = overlay->require(PriGameLayer::endLayerName)->parent()->children();
    EXPECT_EQ(
        std::ranges::count_if(siblings, [](const Node* node) { return node->name() == PriGameLayer::endLayerName; }),
        1);
    EXPECT_EQ(overlay->require(PriGameLayer::endLayerName)->require<Label>("Text_1_3")->text(), "+5");
}

TEST_F(PrivateTable, SixStandingsLieClearOfTheOwnSeatAndTheTopButtonsAndTheTurnClockStops) {
    // Chair 4 is filled and the totals below are all non-zero, because an empty chair or a total
    // of 0 would cost a row and the layout would not be tested at its fullest.
    enters(12, {myTable, 4, yl::US_SIT});
    game->SetGameClock(myChair, 1, 30);
    step(1);
    // Makes sure a clock is running first; otherwise the check that the end of the series stops it
    // would pass without proving anything.
    ASSERT_NE(game->GetClockViewID(), yl::INVALID_CHAIR);
    overlay->onPriGameEnd(CMD_GR_PersonalTableEnd{.lScore = {1250, -300, 450, -950, 700, -1150}}, {});
    step(2.1);
    EXPECT_EQ(game->GetClockViewID(), yl::INVALID_CHAIR) << "the hand is over with the series";
    EXPECT_FALSE(game->view().require("UserNode_4/clock_back")->isShown());

    const Node* standings = overlay->require(PriGameLayer::endLayerName);
    std::vector<std::string> parts{"Button_1", "Button_2"};
    for (int row = 1; row <= 6; ++row) {
        parts.push_back(fmt::format("FileNode_{}", row));
    }
    const std::vector<std::string> above{"UserNode_4/Head_bg", "UserNode_4/plate", "UserNode_4/Image_drop", "btn_More",
                                         "btn_AddCash"};
    // The same height at three widths, 16:9, 4:3 and 20:9, so that parts which move with the
    // screen's edges are tried both close together and far apart.
    for (const Size window : {Size(1920, 1080), Size(1440, 1080), Size(2400, 1080)}) {
        stage().setWindowSize(window);
        step(1);
        // The small margin keeps float rounding from failing a part that lies exactly on the edge.
        const Rect screen = Rect({}, stage().visibleSize()).grown(0.01F);
        for (const auto& part : parts) {
            const Node* node = standings->require(part);
            // The box of a hidden node would say nothing about what the player sees, so a part
            // must be shown before it is measured.
            ASSERT_TRUE(node->isShown()) << part;
            const Rect box = node->worldBox();
            // The boxes are upright rectangles, so having the origin and the opposite corner
            // inside is enough for the whole box to be inside.
            EXPECT_TRUE(screen.contains(box.origin()) && screen.contains({box.right(), box.top()}))
                << window.width << ": " << part;
            for (const auto& other : above) {
                EXPECT_FALSE(box.intersects(game->view().require(other)->worldBox()))
                    << window.width << ": " << part << " lies under " << other;
            }
            for (const char* button : {"Button_1", "Button_2"}) {
                // Buttons are let through, since each would otherwise be found to overlap itself.
                // The check is for rows against buttons.
                EXPECT_TRUE(part.starts_with("Button") || !box.intersects(standings->require(button)->worldBox()))
                    << window.width << ": " << part << " and " << button;
            }
        }
    }
}

TEST_F(PrivateTable, ARequestFillsTheRowsInChairOrderAndCountsDown) {
    // The asker from chair 5 takes row 1. Chairs 0, 1, 2 and 3 follow in rows 2 to 5, the player
    // being in row 4, and the empty chair 4 leaves row 6 blank.
    dismiss->requestDismissRoom(seated(11, 5), 120);
    EXPECT_TRUE(dismiss->panelVisible());
    EXPECT_EQ(row(1, "txt_state"), "Application");
    EXPECT_EQ(row(1, "txt_nick"), "user11");
    EXPECT_EQ(row(2, "txt_nick"), "user8");
    EXPECT_EQ(row(3, "txt_nick"), "user9");
    EXPECT_EQ(row(5, "txt_nick"), "user10");
    EXPECT_EQ(row(5, "txt_state"), "Selecting...");
    EXPECT_EQ(row(6, "txt_nick"), "");
    EXPECT_FALSE(dismiss->require("user_node6")->require("head")->isVisible());
    EXPECT_TRUE(answering());

    auto* countdown = dismiss->require<Label>("txt_time");
    EXPECT_EQ(countdown->text(), "( 120 )");
    // Just past the 118th second 120 - 118 = 2 is left and still shown. One second later 1 is
    // left, and there the countdown hides and stops ticking while the panel stays open.
    step(118.05);
    EXPECT_EQ(countdown->text(), "( 2 )");
    EXPECT_TRUE(countdown->isVisible());
    step(1);
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_FALSE(dismiss->ticking());
    EXPECT_TRUE(dismiss->panelVisible()) << "the server ends a vote, not the clock";

    dismiss->requestReply(seated(9, 1), false);
    EXPECT_EQ(row(3, "txt_state"), "Disagree");
    // A reply from the asker does not overwrite the first row, which goes on reading as the
    // application.
    dismiss->requestReply(seated(11, 5), true);
    EXPECT_EQ(row(1, "txt_state"), "Application");

    // The tap itself marks the player's row and takes the buttons away; no answer from the server
    // is fed in here.
    tap(*dismiss->require("btn_agree"));
    EXPECT_EQ(row(4, "txt_state"), "Agree") << "the player's own row";
    EXPECT_FALSE(answering());
    // Hiding also brings the buttons back, so a vote already answered does not leave the next one
    // without them.
    dismiss->hideLayer();
    EXPECT_FALSE(dismiss->panelVisible());
    EXPECT_TRUE(answering());
}

TEST_F(PrivateTable, OnlyARequestWithoutATimeTakesTwoMinutesAndOneOfASecondOrLessShowsNoCountdown) {
    const struct {
        std::optional<int> seconds;
        bool counting;
        const char* shown;
    } cases[] = {{std::nullopt, true, "( 120 )"}, {2, true, "( 2 )"}, {1, false, ""}, {0, false, ""}};
    for (const auto& each : cases) {
        // A missing time and a time of 0 are different cases: the first falls back to 120 seconds,
        // the second opens the panel without a countdown.
        dismiss->requestDismissRoom(seated(8, 0), each.seconds);
        const auto* countdown = dismiss->require<Label>("txt_time");
        EXPECT_EQ(countdown->isVisible(), each.counting) << each.seconds.value_or(-1);
        if (each.counting) {
            EXPECT_EQ(countdown->text(), each.shown);
        }
        EXPECT_TRUE(dismiss->panelVisible());
        // Closes the vote so that the next case starts a new one instead of meeting a panel that
        // is still open.
        dismiss->hideLayer();
    }
}

TEST_F(PrivateTable, TheAskerGetsNoButtonsAndASecondRequestKeepsTheClock) {
    dismiss->requestDismissRoom(seated(me, myChair), 120);
    EXPECT_FALSE(answering());

    // Arrives while the first vote is still open. The 30 replaces the 120, row 1 passes to the new
    // asker, and the player, no longer the asker, gets the buttons.
    dismiss->requestDismissRoom(seated(8, 0), 30);
    EXPECT_EQ(dismiss->timeLeft(), 30) << "a second request sets the time on the running clock";
    EXPECT_EQ(row(1, "txt_nick"), "user8");
    EXPECT_TRUE(answering());
}

TEST_F(PrivateTable, AResumedVoteOffersTheButtonsUnlessThePlayerAskedOrAgreed) {
    // Answers are indexed by chair, and one left at zero reads as still choosing. That text ends
    // in two dots here, but in three for a live request.
    std::array<std::uint8_t, Define_Private::PERSONAL_ROOM_CHAIR> answers{};
    answers.at(myChair) = Define_Private::AGREE;
    answers.at(1) = Define_Private::DISAGREE;
    dismiss->reStartDismissRoom(5, answers, 60);
    EXPECT_FALSE(answering());
    EXPECT_EQ(row(1, "txt_nick"), "user11");
    EXPECT_EQ(row(2, "txt_state"), "Selecting..");
    EXPECT_EQ(row(3, "txt_state"), "Disagree");
    EXPECT_EQ(row(4, "txt_state"), "Agree");

    // An earlier refusal does not settle the vote for the player: the buttons come back, and only
    // having agreed or being the asker withholds them.
    answers.at(myChair) = Define_Private::DISAGREE;
    dismiss->reStartDismissRoom(5, answers, 60);
    EXPECT_TRUE(answering());
    dismiss->reStartDismissRoom(myChair, answers, 60);
    EXPECT_FALSE(answering());
}

/// Whether the label shows the whole of its text.
bool showsWhole(const Label& label) {
    // text() returns the full name even when the label draws it cut, so its measured width is
    // compared with the label's. The half unit allows for rounding.
    return measureText(label.text(), label.style()).width <= label.width() + 0.5F;
}

TEST_F(PrivateTable, AVoterOrAStandingIsCutOnlyWhenItsNameDoesNotFit) {
    const struct {
        const char* name;
        bool fits;
    } cases[] = {{"Bot Arjun", true}, {"Player500001", true}, {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", false}};
    for (const auto& each : cases) {
        // The same user 12 enters chair 4 again in each round of the loop under another name, and
        // both the panel and the standings must show the latest one.
        auto newcomer = userAt(12, {myTable, 4, yl::US_SIT});
        newcomer.szNickName = each.name;
        hear(MDM_GR_USER, SUB_GR_USER_ENTER, newcomer);

        dismiss->requestDismissRoom(newcomer, 60);
        step(1);
        const auto* voter = dismiss->require("user_node1")->require<Label>("txt_nick");
        EXPECT_EQ(voter->text(), each.name);
        EXPECT_EQ(showsWhole(*voter), each.fits) << each.name;
        dismiss->hideLayer();

        // Chair 4 alone has a total, so there is a single row and the first name label found
        // belongs to the newcomer.
        overlay->onPriGameEnd(CMD_GR_PersonalTableEnd{.lScore = {0, 0, 0, 0, 100, 0}}, {});
        step(2.1);
        const auto* standing = overlay->require(PriGameLayer::endLayerName)->require<Label>("txt_name");
        EXPECT_EQ(standing->text(), each.name);
        EXPECT_EQ(showsWhole(*standing), each.fits) << each.name;
    }
}

TEST_F(PrivateTable, TheBackKeyDoesNothingWhileTheVoteShows) {
    struct CountingDialogs : PriDialogs {
        int asked = 0;
        std::shared_ptr<Node> makeQuery(const std::string&, bool, std::function<void(bool)>) override {
            ++asked;
            // An empty node is enough, as the test counts the questions and does not answer them.
            return create<Node>();
        }
    };
    const auto dialogs = std::make_shared<CountingDialogs>();
    PriRoom::getInstance().setDialogs(dialogs);
    PriRoom::getInstance().setViewFrame(game.get());
    PriRoom::getInstance().m_tabPriData.dwPlayCount = 1;
    dismiss->requestDismissRoom(seated(8, 0), 60);
    game->onKeyBack();
    EXPECT_EQ(dialogs->asked, 0);
    dismiss->hideLayer();
    // The same key now asks once, which shows that the silence before came from the open vote and
    // not from a missing setup.
    game->onKeyBack();
    EXPECT_EQ(dialogs->asked, 1);
    // The singleton would otherwise hold this test's dialogs after it ends.
    PriRoom::getInstance().setDialogs(nullptr);
}

TEST_F(PrivateTable, TheRulesReadAsTheRoomIsAndTheLatestRoundIsOnTopUnderItsOwnNumber) {
    auto& data = PriRoom::getInstance().m_tabPriData;
    data.dwDrawCountLimit = 8;
    // One entry per round, oldest first, with the scores inside in chair order. The list turns
    // this round: its row 0 is the third entry, numbered 3/8, and its row 2 the first, numbered
    // 1/8.
    game->m_tabMarkRecord = {{100, -100}, {-250, 250}, {0, -3500}};
    const auto marks = create<MarkLayer>(game.get(), 5);
    overlay->addChild(marks);
    step(0.5);
    const auto shown = [&](const char* name) { return marks->require<Label>(name)->text(); };
    EXPECT_EQ(shown("text_score"), "5分");
    EXPECT_EQ(shown("text_round"), "8局");
    EXPECT_EQ(shown("text_password"), "无需密码");
    EXPECT_EQ(shown("text_pay"), "房主支付");

    marks->onSelectedEvent(MarkLayer::CHECK_MARK);
    EXPECT_EQ(marks->selected(), MarkLayer::CHECK_MARK);
    EXPECT_EQ(shown("_text_nick_1"), "user8");
    const auto* list = marks->require<ListView>("content");
    // Six rows exist for three rounds, the spare ones staying blank. The count is asserted because
    // the cells below are fetched by index.
    ASSERT_EQ(list->itemCount(), 6U);
    const auto cell = [&](std::size_t row, const char* name) { return list->item(row)->require<Label>(name)->text(); };
    EXPECT_EQ(cell(0, "txt_round"), "3/8");
    // A round's scores are plain numbers; the digit font of the sign draws the "/" as that sign.
    EXPECT_EQ(cell(0, "score_2"), "/3500");
    EXPECT_EQ(cell(0, "score_1"), "/0");
    EXPECT_EQ(cell(2, "txt_round"), "1/8");
    EXPECT_EQ(cell(2, "score_1"), "/100");
    // The raw text is "/" for a loss and a gain alike, so the sign can be checked only in what is
    // drawn. A score of 0 counts as a plus.
    EXPECT_EQ(list->item(0)->require<Label>("score_2")->shownText(), "-3500");
    EXPECT_EQ(list->item(0)->require<Label>("score_1")->shownText(), "+0");
    EXPECT_EQ(cell(3, "txt_round"), "");

    data.bRoomPwd = true;
    data.cbPayMode = Define_Private::AA_PAY;
    // Without a base score the label reads 0. The texts are read right after creation, so the
    // layer takes the room's data while it is being made.
    const auto again = create<MarkLayer>(game.get(), std::nullopt);
    EXPECT_EQ(again->require<Label>("text_score")->text(), "0分");
    EXPECT_EQ(again->require<Label>("text_password")->text(), "需要密码");
    EXPECT_EQ(again->require<Label>("text_pay")->text(), "AA制支付");
}

TEST(PrivateJoinFee, TheDialogShowsTheRoomTheFeeTheRoundsAndTheThirdRuleByte) {
    struct Case {
        PriJoinInfo info;
        PriRoomAAPayLayer::Texts texts;
    };
    // Six digits are a minimum width: 1234 is padded, and 1234567 is kept whole. A buffer of two
    // bytes has no third one, so the rule stays empty instead of falling back to the second, and
    // fields left out read as 0.
    const std::vector<Case> cases{
        {{.dwRoomId = 1234, .dwDrawCountLimit = 10, .lDiamondFee = 3, .buffer = {1, 4, 4}},
         {"001234", "3", "10round", "4"}},
        {{.dwRoomId = 1234567, .buffer = {1, 4}}, {"1234567", "0", "0round", std::nullopt}},
    };
    for (const Case& each : cases) {
        const auto texts = PriRoomAAPayLayer::textsOf(each.info);
        EXPECT_EQ(texts.roomId, each.texts.roomId);
        EXPECT_EQ(texts.consume, each.texts.consume);
        EXPECT_EQ(texts.rounds, each.texts.rounds);
        EXPECT_EQ(texts.rule, each.texts.rule);
    }
}

} // namespace
} // namespace zandrel::rummy
