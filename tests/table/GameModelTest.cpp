/*
 * Exercises a game table from sitting down to leaving it: seats, clock, questions to the player,
 * room changes and messages from the server. Each test sits down first, then calls the game
 * directly or lets it hear a packet. Results are read from the calls noted by the game and the
 * lobby, the subs sent to the room, and the client notices.
 */
#include "engine/widgets/RichText.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "table/Marquee.h"
#include "table/privateroom/PriRoom.h"
#include "tests/table/TableTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using GameBase = TableTest;

TEST_F(GameBase, TheOwnChairHasTheSeatAfterTheMiddle) {
    sitDown();
    std::vector<int> seats;
    for (std::uint16_t chair = 0; chair <= 6; ++chair) {
        seats.push_back(game->SwitchViewChairID(chair));
    }
    // Seats count from 1 and run round with the chairs: chair 4 gets seat 6 and chair 5 wraps to
    // seat 1. Chair 6 lies past the last of the six and has no seat.
    EXPECT_THAT(seats, ElementsAre(2, 3, 4, 5, 6, 1, yl::INVALID_CHAIR));
    session->setChairCount(5);
    // The own seat moves with the chair count: half of five, rounded down, is 2, and the next seat
    // is 3.
    EXPECT_EQ(game->SwitchViewChairID(myChair), 3);
    session->setChairCount(0);
    EXPECT_EQ(game->SwitchViewChairID(0), yl::INVALID_CHAIR);
}

TEST_F(GameBase, TheClockCountsToZeroUnlessTheGameStopsIt) {
    sitDown();
    game->SetGameClock(3, 1, 3);
    // The clock is kept by seat and not by chair: chair 3 sits at seat 5, as in the seat test.
    EXPECT_EQ(game->GetClockViewID(), 5);
    step(5);
    EXPECT_EQ(takeCalls(), (Calls{"tick 2", "tick 1", "tick 0"}));

    // Stopping at 2 ends the clock on its first tick, and the clock then belongs to no seat.
    game->stopClockAt = 2;
    game->SetGameClock(3, 1, 3);
    step(5);
    EXPECT_EQ(takeCalls(), Calls{"tick 2"});
    EXPECT_EQ(game->GetClockViewID(), yl::INVALID_CHAIR);
}

TEST_F(GameBase, AnIdleTableIsLeftAtOnceByClosingTheLink) {
    sitDown();
    game->setGameStatus(0);
    // The test gives up its own pointer before the call, so that nothing below reaches for a table
    // that has been left.
    std::exchange(game, nullptr)->onKeyBack();
    EXPECT_EQ(lobby->takeCalls(), Calls{"back"});
    EXPECT_THAT(takeSubs(), IsEmpty());
    EXPECT_THAT(room.links(), IsEmpty());
    EXPECT_TRUE(lobby->backToLobbyStep);
}

TEST_F(GameBase, LeavingAHandAsksOnceAndTheBackKeyTakesTheQuestionBack) {
    sitDown();
    game->setGameStatus(100);
    game->onKeyBack();
    // A second request while the question is open must not add another dialog, hence the single
    // child.
    game->onQueryExitGame();
    EXPECT_EQ(game->childCount(), 1U);
    EXPECT_EQ(game->require<Label>("txt_content")->text(), tr("exit_game_tip1"));
    answerDialog(false);
    // After the refusal the first key press asks again and the second withdraws the question. The
    // table ends without children and the lobby hears nothing.
    game->onKeyBack();
    step(0.5);
    game->onKeyBack();
    step(0.5);
    EXPECT_EQ(game->childCount(), 0U);
    EXPECT_THAT(lobby->takeCalls(), IsEmpty());

    std::exchange(game, nullptr)->onKeyBack();
    answerDialog(true);
    EXPECT_EQ(lobby->takeCalls(), Calls{"back"});
}

TEST_F(GameBase, LeavingBeforeTheSceneStandsUpAndLeavesNoWaitBehind) {
    sitDown();
    game->onKeyBack();
    answerDialog(true);
    // Unlike the idle table above, this one tells the room that the player stands up before it
    // goes.
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_GR_USER_STANDUP));
    EXPECT_EQ(lobby->takeCalls(), Calls{"back"});
    EXPECT_FALSE(lobby->isWaiting());
}

TEST_F(GameBase, ReplaysAndPrivateRoomsKeepTheBackKey) {
    sitDown();
    game->setGameStatus(0);
    user().bVideo = true;
    game->onKeyBack();
    user().bVideo = false;
    user().bPrivateRoom = true;
    struct CountingDialogs : PriDialogs {
        int asked = 0;
        std::shared_ptr<Node> makeQuery(const std::string&, bool, std::function<void(bool)>) override {
            ++asked;
            return create<Node>();
        }
    };
    const auto dialogs = std::make_shared<CountingDialogs>();
    PriRoom& rooms = PriRoom::getInstance();
    rooms.setDialogs(dialogs);
    rooms.setViewFrame(&*game);
    rooms.m_tabPriData.dwPlayCount = 1;
    game->onKeyBack();
    const auto overlay = create<Node>();
    overlay->add<Node>()->setName("_dismissLayer");
    game->addPrivateGameLayer(overlay);
    game->onKeyBack();
    // Of the three key presses only the second asks: the first falls in a replay, and the third
    // meets an overlay with a child named _dismissLayer.
    EXPECT_EQ(dialogs->asked, 1);
    EXPECT_TRUE(lobby->game);
    // The room manager is reached through getInstance() and not owned by the test, so its state
    // and dialogs are taken back here.
    rooms.reSet();
    rooms.setDialogs(nullptr);
}

TEST_F(GameBase, TooPoorToChangeTableGetsTheOfferAndLeavesWhenItCloses) {
    sitDown();
    // Together with the 4999 of the next test, this brackets a balance of 5000 by one on either
    // side.
    user().m_enterServerInfo->lEnterScore = 5001;
    game->onChangeDesk();
    EXPECT_THAT(takeSubs(), IsEmpty());
    EXPECT_TRUE(lobby->game);
    const auto& popup = std::get<PopLayerRequest>(notices.back());
    ASSERT_EQ(popup.popLayer, yl::POP_LAYER::BANKRUPTCY);
    // Closing the pop-up is what leaves the table, so the test runs the callback itself.
    popup.afterCloseCb();
    EXPECT_FALSE(lobby->game);
}

TEST_F(GameBase, TooRichToChangeTableIsOfferedAHigherRoom) {
    sitDown();
    GameRoom higher;
    higher.wServerLevel = 2;
    higher.wServerType = yl::GAME_GENRE_GOLD;
    user().roomlist[57] = {higher};
    user().m_enterServerInfo->lMaxTableScore = 4999;
    game->onChangeDesk();
    // The player has already stood up when the question appears; the answer only decides where to
    // go next.
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_GR_USER_STANDUP));
    answerDialog(true);
    EXPECT_EQ(lobby->takeCalls(), Calls{"level 2"});
}

TEST_F(GameBase, AForcedMoveOffersAnotherRoomLater) {
    sitDown();
    hear(MDM_GF_FRAME, SUB_GF_FORCED_CONTROL, CMD_GF_ForcedControl{59});
    // The two steps bracket a delay of about three seconds: nothing at 2.9, the question by 3.1.
    step(2.9);
    EXPECT_FALSE(lobby->find("TipsGoNextLayer"));
    step(0.2);
    EXPECT_THAT(lobby->require<Label>("TipsGoNextLayer/txt_content")->text(),
                ::testing::StartsWith("The room is full"));
    answerDialog(false);
    EXPECT_EQ(lobby->takeCalls(), Calls{"back"});
}

TEST_F(GameBase, TheBankruptcyLotteryOpensInTheLobby) {
    sitDown();
    hear(MDM_GF_FRAME, SUB_GF_BANKRUPTCY_LOTTERY, CMD_GF_BankruptcyLottery{900, 20000, {1, 2, 3, 4}, 6});
    EXPECT_FALSE(lobby->game);
    const auto offer = std::get<PopLayerRequest>(notices.back()).date.value();
    // The packet carries no game kind, so 57 has to come from the table that was left.
    EXPECT_EQ(offer.kindid, 57);
    EXPECT_THAT(offer.wPresentMultiple, ElementsAre(1, 2, 3, 4));
}

TEST_F(GameBase, APacketThatCannotBeReadLogsOnAgainButNotForEver) {
    sitDown();
    for (int time = 0; time < 2; ++time) {
        // The packet has no body, so its record cannot be read. The first failure resets the game,
        // the second sends the lobby back to its start. The link is looked up on each pass because
        // a new logon may have replaced it.
        room.links().at(0)->send(MDM_GR_USER, SUB_GR_USER_SCORE);
        step(1);
    }
    EXPECT_EQ(takeErrors().size(), 2U);
    EXPECT_EQ(takeCalls(), Calls{"reset"});
    EXPECT_EQ(lobby->takeCalls(), Calls{"start"});
}

TEST_F(GameBase, TheMarqueeShowsItsNoticesInTurnAndGoes) {
    sitDown();
    game->onAddGameTrumpet({.marqueetitle = "<#FF0000>first", .id = "1"});
    // Both notices arrive at once, yet one shows at a time. Nine seconds are enough for each, and
    // the colour tag of the first is not part of its plain text.
    game->onAddGameTrumpet({.marqueetitle = "second", .id = "2"});
    for (const char* expected : {"first", "second"}) {
        std::string shown;
        game->forEachNode([&](Node& node) {
            if (const auto* text = dynamic_cast<RichText*>(&node)) {
                shown = text->plainText();
            }
        });
        EXPECT_EQ(shown, expected);
        step(9);
    }
    EXPECT_FALSE(game->find("Marquee"));
}

TEST_F(GameBase, ACouponFliesAndThenRefreshesTheUser) {
    sitDown();
    hear(MDM_GR_USER, SUB_GR_USER_GET_COUPON, CMD_GR_GET_COUPON{0, 100, 10});
    // The label shows the sum of the two amounts in the packet, 100 + 10.
    EXPECT_EQ(game->require<Label>("CouponDrop/amount")->text(), "110");
    step(3);
    EXPECT_THAT(notices, IsEmpty());
    step(0.2);
    EXPECT_EQ(whatOf(notices.at(0)), yl::CLIENT_MSG_GETUSERINFO);
    EXPECT_FALSE(game->find("CouponDrop"));
}

} // namespace
} // namespace zandrel
