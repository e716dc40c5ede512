/*
 * Drives a rummy table's controller with server messages and checks what it sends back. A test
 * builds a scene with myTurn, feeds it in through rejoin, then calls the controller's methods or
 * lets the clock run. takeSubs and takeSent empty the record as they read it, so a later call
 * covers what was sent since. Many results depend on the hand in the scene, so the prepared group
 * blocks must keep their shape.
 */
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/view/GameViewLayer.h"
#include "tests/support/RoomTest.h"

namespace zandrel::rummy {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint16_t rivalChair = 5;
constexpr PerChair<std::uint8_t> bothPlay{0, 0, 1, 0, 0, 1};
// The low four bits are the rank, so with 0x3D cut the other cards of that rank are wild too, such
// as 0x0D.
constexpr CardByte magic = 0x3D;
// A 0 separates the groups, here of 4, 4 and 5 cards, 13 in all. Within a group the ranks lie two
// apart, as in 7, 5, 3, so no group is a run and the hand keeps its deadwood.
constexpr GroupBlock looseHand{0x01, 0x07, 0x05, 0x03, 0, 0x18, 0x16, 0x14, 0x12, 0, 0x21, 0x29, 0x27, 0x25, 0x23};
constexpr GroupBlock meldedHand{0x01, 0x02, 0x03, 0x04, 0, 0x12, 0x13, 0x14, 0x15, 0, 0x21, 0x22, 0x23, 0x24, 0x25};
/// No deadwood, but a single run: 2S to QS, and both jokers apart.
constexpr GroupBlock oneRunHand{0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0, 0x4E, 0x4F};

class RummyController : public RoomTest {
protected:
    RummyController() {
        // The hook is set before sitDown, so a game that the lobby makes from then on is this one,
        // and the assignment keeps it in the fixture as well.
        lobby->makeGame = [this] { return game = create<GameLayer>(session.get(), lobby); };
        sitDown();
        enters(8, {myTable, rivalChair, yl::US_PLAYING});
    }

    // A scene in which the player is to move. The count follows the pile's size, so a test that
    // wants the two to disagree changes the result afterwards. The pile must fit cbDealCardpool,
    // since the copy has no bound of its own.
    static CMD_S_StatusPlay myTurn(const GroupBlock& hand = looseHand, const CardList& pile = {0x05}) {
        CMD_S_StatusPlay play{.lCellScore = 10,
                              .wCurrentUser = myChair,
                              .cbPlayStatus = bothPlay,
                              .cbMagicCard = magic,
                              .cbRemainingTime = 20,
                              .cbDealCardCount = 30,
                              .cbDealCardpoolCount = static_cast<std::uint16_t>(pile.size()),
                              .cbFinishCard = hand};
        std::ranges::copy(pile, play.cbDealCardpool.begin());
        return play;
    }
    // The status goes first because StatusPlay and StatusFree arrive under the same sub, and the
    // status tells which of them follows. Calling this again replaces the hand within a running
    // test.
    void rejoin(const CMD_S_StatusPlay& play) {
        hear(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{GAME_STATUS_PLAY});
        hear(MDM_GF_FRAME, SUB_GF_GAME_SCENE, play);
    }

    std::shared_ptr<GameLayer> game;
};

TEST_F(RummyController, TheSceneRestoresTheHandAndBoundsItsCounts) {
    auto play = myTurn(looseHand, {0x05, 0x17, 0x2A});
    play.bDisCard = true;
    rejoin(play);
    EXPECT_THAT(game->view().openPile(), ElementsAre(0x05, 0x17, 0x2A));
    EXPECT_TRUE(holdSameCards(game->view().handGroups(), readGroupBlock(looseHand)));
    EXPECT_EQ(game->giveUpScore(), 400);

    // The count claims 60000 cards, and the restored pile stops at 108. Chair 77 is no seat, and a
    // play status of 0 for the own chair means that the player holds no cards and has no hand
    // running.
    play.cbDealCardpool.fill(0x05);
    play.cbDealCardpoolCount = 60000;
    play.cbDealCardCount = 255;
    play.wCurrentUser = 77;
    play.cbPlayStatus[myChair] = 0;
    rejoin(play);
    step(2);
    EXPECT_EQ(game->view().openPile().size(), 108U);
    EXPECT_EQ(game->view().GetCardCount(), 0);
    EXPECT_FALSE(game->isHandRunning());
}

TEST_F(RummyController, AReturnAfterTheHandLeavesNothingOfIt) {
    rejoin(myTurn());
    hear(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{GAME_STATUS_FREE});
    hear(MDM_GF_FRAME, SUB_GF_GAME_SCENE, CMD_S_StatusFree{.lCellScore = 10});
    EXPECT_EQ(game->view().GetCardCount(), 0);
    EXPECT_FALSE(game->require("Button_giveUp")->isShown());
    EXPECT_FALSE(game->find("clock_ring"));
}

TEST_F(RummyController, ADrawIsSentOnceAndAgainAfterARejoin) {
    rejoin(myTurn());
    game->SendDealCard();
    game->SendGetCard();
    EXPECT_EQ(toast(), "Please wait for your turn.");
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_C_DEAL_CARD));

    rejoin(myTurn());
    game->SendGetCard();
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_C_GET_CARD));
}

TEST_F(RummyController, AWildOpenCardMayOnlyBeTakenWhenItLiesAlone) {
    // 0x0D has the rank of the cut card 0x3D, and a joker is wild by itself. The last byte of the
    // list is the top of the pile, so {0x05, top} lays the wild card over another and {top} leaves
    // it alone.
    for (const CardByte top : {CardByte{0x0D}, redJoker}) {
        rejoin(myTurn(looseHand, {0x05, top}));
        game->SendGetCard();
        EXPECT_EQ(toast(), "You can't get this card");
        EXPECT_THAT(takeSubs(), IsEmpty());
        rejoin(myTurn(looseHand, {top}));
        game->SendGetCard();
        EXPECT_THAT(takeSubs(), ElementsAre(SUB_C_GET_CARD));
    }
}

TEST_F(RummyController, ANewHandForgetsTheOldGroupingAndAllowsNoDrawDuringTheDeal) {
    rejoin(myTurn());
    CMD_S_GameStart start{.lCellScore = 10,
                          .wCurrentUser = myChair,
                          .cbMagicCard = magic,
                          .cbCurrentCard = 0x05,
                          .cbPlayStatus = bothPlay};
    start.cbHandCardData = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x0B};
    hear(MDM_GF_GAME, SUB_S_GAME_START, start);
    EXPECT_FALSE(game->serverGrouping());
    // At 6 seconds the deal still runs and a draw sends nothing; at 6.3 it has ended and the same
    // call gets through.
    step(6);
    game->SendDealCard();
    EXPECT_THAT(takeSubs(), IsEmpty());
    step(0.3);
    game->SendDealCard();
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_C_DEAL_CARD));
    EXPECT_EQ(game->view().GetCardCount(), 13);
}

TEST_F(RummyController, ADiscardCarriesTheGroupsAndShowsByItselfWithoutDeadwood) {
    rejoin(myTurn());
    game->SendDiscard(0x2B, false);
    // The body is the card, the show flag and the groups with their separators, filled with zeros
    // up to 43 bytes.
    Bytes expected{0x2B, 0};
    expected.insert(expected.end(), looseHand.begin(), looseHand.end());
    expected.resize(43);
    const auto plain = takeSent();
    ASSERT_EQ(plain.size(), 1U);
    EXPECT_EQ(plain[0].body, expected);
    EXPECT_EQ(game->giveUpScore(), 400);

    rejoin(myTurn(meldedHand));
    game->SendDiscard(0x2B, false);
    const auto show = takeSent();
    ASSERT_EQ(show.size(), 2U);
    EXPECT_EQ(show[0].body[1], 1);
    EXPECT_EQ(show[1].sub, SUB_C_FINISH);
    EXPECT_EQ(show[1].body.size(), 40U);

    rejoin(myTurn(meldedHand));
    game->SendDiscard(0x2B, true);
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_C_DISCARD));

    rejoin(myTurn(oneRunHand));
    // A deadwood of 0 is not enough to show: this hand has a single run, so the flag stays 0 and
    // no finish follows the discard.
    ASSERT_EQ(game->view().deadwood(), 0);
    game->SendDiscard(0x2B, false);
    const auto plainAgain = takeSent();
    ASSERT_EQ(plainAgain.size(), 1U);
    EXPECT_EQ(plainAgain[0].body[1], 0);
}

TEST_F(RummyController, OneDeclareIsSentByHandOrByTheClock) {
    for (const bool byHand : {true, false}) {
        rejoin(myTurn());
        hear(MDM_GF_GAME, SUB_S_USER_FINISH, CMD_S_Finish{rivalChair});
        if (byHand) {
            game->SendDeclare(false);
        }
        // Waiting past the limit serves both rounds: the clock declares for a player who has not,
        // and adds no second message for one who has. Byte 20 tells them apart.
        step(TIME_DECLARE + 1);
        const auto sent = takeSent();
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].body.size(), 41U);
        EXPECT_EQ(sent[0].body[20], byHand ? 0 : 1);
    }
}

TEST_F(RummyController, TheOwnDeclareClockCountsDownWhereAnotherChairDeclaresToo) {
    constexpr std::uint16_t laterChair = 4;
    enters(9, {myTable, laterChair, yl::US_PLAYING});
    auto play = myTurn();
    play.cbPlayStatus[laterChair] = 1;
    rejoin(play);
    hear(MDM_GF_GAME, SUB_S_USER_FINISH, CMD_S_Finish{rivalChair});
    const auto ownClock = [this] { return game->require<Label>(fmt::format("UserNode_{}/colck", MY_VIEWID))->text(); };
    step(5);
    EXPECT_EQ(ownClock(), std::to_string(TIME_DECLARE - 5));
    step(TIME_DECLARE - 5 + 1);
    const auto sent = takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].sub, SUB_C_DECLARE);
    EXPECT_EQ(sent[0].body[20], 1);
}

TEST_F(RummyController, LeavingAHandSaysWhatLeavingCostsAtThatMoment) {
    // Answers no, so that the player stays and the next question can open. The text is copied
    // before that, since its label belongs to the dialog being closed.
    const auto question = [this] {
        game->onKeyBack();
        const auto* text = game->find<Label>("txt_content");
        const std::string asked = text ? text->text() : "no dialog";
        answerDialog(false);
        return asked;
    };
    using ::testing::AllOf;
    using ::testing::HasSubstr;
    // The cell is a tenth of a rupee: a drop after the first discard costs ₹4, and a hand counts at most ₹8.
    rejoin(myTurn());
    // Amounts are hundredths of a rupee: 40 cells of 10 make 400, or ₹4, and 80 cells make 800, or
    // ₹8.
    EXPECT_THAT(question(), AllOf(HasSubstr("three missed turns"), HasSubstr("lose ₹4."), HasSubstr("up to ₹8.")));
    hear(MDM_GF_GAME, SUB_S_USER_FINISH, CMD_S_Finish{rivalChair});
    EXPECT_THAT(question(), AllOf(HasSubstr("A player has shown"), HasSubstr("up to ₹8.")));
    game->SendDeclare(false);
    EXPECT_THAT(question(), HasSubstr("Your cards are in"));

    auto declared = myTurn();
    declared.wFinishUser = rivalChair;
    rejoin(declared);
    EXPECT_THAT(question(), HasSubstr("Your cards are in"));
    rejoin(myTurn());
    hear(MDM_GF_GAME, SUB_S_USER_FINISH, CMD_S_Finish{myChair});
    EXPECT_THAT(question(), HasSubstr("Your cards are in"));

    rejoin(myTurn());
    // The turn passes from the player's chair to the rival with no discard before it. The player
    // then counts as out, though isHandRunning stays true, so the two states are not the same.
    hear(MDM_GF_GAME, SUB_S_NEXT_TURN, CMD_S_CurrentUser{myChair, rivalChair, TIME_USER_ADD_SCORE});
    EXPECT_THAT(question(), HasSubstr("You are out of this hand"));
    EXPECT_TRUE(game->isHandRunning());
}

TEST_F(RummyController, NothingIsSentOutOfTurn) {
    auto play = myTurn();
    play.wCurrentUser = rivalChair;
    rejoin(play);
    game->SendDealCard();
    game->SendDiscard(0x01, false);
    game->SendFinish();
    game->onGiveUp();
    EXPECT_THAT(takeSubs(), IsEmpty());
    EXPECT_EQ(game->view().GetCardCount(), 13);
}

TEST_F(RummyController, MessagesThatNameNoChairAreHarmless) {
    rejoin(myTurn());
    // Chairs run from 0 to 5, so 6 is the first index past a per-chair array. The steps between
    // the messages let anything they started run on, where the chair could be used again.
    for (const std::uint16_t chair : {std::uint16_t{6}, yl::INVALID_CHAIR}) {
        hear(MDM_GF_GAME, SUB_S_DEAL_CARD, CMD_S_DealCard{chair});
        hear(MDM_GF_GAME, SUB_S_GET_CARD, CMD_S_GetCard{chair, 0x05});
        hear(MDM_GF_GAME, SUB_S_DISCARD, CMD_S_Discard{chair, 0x05, chair});
        hear(MDM_GF_GAME, SUB_S_EXTRA_TIME, CMD_S_ExtraTime{chair, 5});
        step(2);
        hear(MDM_GF_GAME, SUB_S_NEXT_TURN, CMD_S_CurrentUser{chair, chair, 5});
        step(2);
    }
    EXPECT_TRUE(holdSameCards(game->view().handGroups(), readGroupBlock(looseHand)));
}

TEST_F(RummyController, WhoeverLeavesTheTableLosesTheSeatRecord) {
    rejoin(myTurn());
    enters(9, {myTable, 0, yl::US_SIT});
    EXPECT_EQ(game->onGetSitUserNum(), 3);
    moves(9, {yl::INVALID_TABLE, yl::INVALID_CHAIR, yl::US_NULL});
    moves(8, {myTable + 1, 1, yl::US_SIT});
    EXPECT_EQ(game->onGetSitUserNum(), 1);
    EXPECT_EQ(game->getUserInfoByChairID(myChair)->dwUserID, me);
}

TEST_F(RummyController, AnUnansweredStandUpLeavesAfterTenSeconds) {
    rejoin(myTurn());
    hear(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, CMD_GF_SystemMessage{CMD_GF_SystemMessage::lowBalance});
    game->onExitTable();
    EXPECT_THAT(takeSubs(), IsEmpty());
    // Gives up the fixture's reference, which would otherwise keep the layer alive after the lobby
    // lets go of it.
    game.reset();
    answerDialog(false);
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_GR_USER_STANDUP));
    step(8);
    EXPECT_TRUE(lobby->game && lobby->isWaiting());
    step(2);
    EXPECT_FALSE(lobby->game || lobby->isWaiting());
}

} // namespace
} // namespace zandrel::rummy
