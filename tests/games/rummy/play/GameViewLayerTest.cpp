/*
 * Checks the rummy table's screen by touching it and reading its nodes back, with a controller
 * that notes requests instead of sending them. The fixture plays the server: it puts a grouping
 * into the controller and then calls the view, which brings its hand in line with it. Movements
 * take time, so a test steps the clock before it reads where cards have come to rest, and looks
 * between two steps where the order of events matters. Cards are written as rank and suit, with a
 * bar between groups. The layout tests repeat their checks at three window shapes.
 */
#include "games/rummy/play/view/GameViewLayer.h"

#include "account/GlobalUserItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Skeleton.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Notify.h"
#include "games/rummy/play/view/CardSprite.h"
#include "games/rummy/play/view/TableButtons.h"
#include "net/SessionManager.h"
#include "presentation/Layouts.h"
#include "protocol/CMD_Game.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RummyCards.h"
#include "ui/avatar/Props.h"

#include <gmock/gmock.h>

namespace zandrel::rummy {
namespace {

using namespace written;
using testing::ElementsAre;
using testing::IsEmpty;

/// Always the player's turn, with sevens wild. It notes the requests that the screen makes.
class RecordingController final : public GameModel, public TableController {
public:
    using GameModel::GameModel;

    GameModel& model() override { return *this; }
    [[nodiscard]] CardByte magicCard() const override { return magic; }
    [[nodiscard]] CardByte currentCard() const override { return openCard; }
    [[nodiscard]] std::int64_t giveUpScore() const override { return 0; }
    [[nodiscard]] const std::optional<ServerGrouping>& serverGrouping() const override { return grouping; }
    [[nodiscard]] bool isCurrentUser() const override { return true; }
    [[nodiscard]] int onGetSitUserNum() const override { return 2; }

    void UpdataControl() override {}
    void SendDealCard() override { requests.emplace_back("draw"); }
    void SendGetCard() override { requests.emplace_back("take"); }
    void SendDiscard(CardByte face, bool) override { requests.push_back("discard " + cardName(face)); }
    void SendFinish() override { requests.emplace_back("finish"); }
    void SendDeclare(bool) override { requests.emplace_back("declare"); }
    void SendSort() override { requests.emplace_back("sort"); }
    void onGiveUp() override { requests.emplace_back("drop"); }

    CardByte magic = card("7D");
    CardByte openCard = noCard;
    std::optional<ServerGrouping> grouping;
    std::vector<std::string> requests;
};

class TableScreen : public EngineTest {
protected:
    // Groups of 4, 3, 3 and 3: two runs, three queens, and 6C 8C KD as deadwood. Tests below name
    // these cards and count on these groups, so a change here reaches far.
    static constexpr auto thirteen = "2S 3S 4S 5S | 9H TH JH | QD QC QH | 6C 8C KD";

    TableScreen() {
        installTranslator();
        files().addSearchPath(RES, true);
        controller = scene().add<RecordingController>(session.get(), nullptr);
        view = controller->add<GameViewLayer>(*controller);
        // reductionCard takes the hand from the controller's grouping, so this has to come before
        // it. The frame then lays the hand out.
        serverHas(thirteen);
        view->reductionCard();
        frame();
    }

    // Changes the controller alone. The view keeps what it shows until a call such as resync,
    // DealCard or reductionCard.
    void serverHas(const std::string& slots, const char* last = "0") {
        controller->grouping = ServerGrouping{packedBlock(groups(slots)), card(last)};
    }
    // The drawn card joins the server's grouping, as a slot of its own, before DealCard runs, so
    // the view finds both in agreement. The flag marks a card that was drawn for the player when
    // time ran out.
    void draws(const char* name, bool automatic = false) {
        serverHas(std::string(thirteen) + " | " + name);
        view->DealCard(card(name), MY_VIEWID, automatic);
    }
    CardSprite& inHand(const std::string& name) { return *view->require<CardSprite>("hand/card_" + name); }
    // A point near the card's left edge, worked out anew at each call, so it follows a card that
    // has been raised or moved.
    Vec2 cornerOf(const std::string& name) { return inHand(name).toWorld({20, 140}); }
    std::string textOf(std::string_view path) { return view->require<Label>(path)->text(); }

    static std::shared_ptr<UserItem> userAt(std::uint16_t chair) {
        auto seated = std::make_shared<UserItem>();
        // Chair 0 becomes user 100 and chair 1 user 101, the numbers that the prop test passes on.
        seated->dwUserID = 100U + chair;
        seated->wChairID = chair;
        seated->szNickName = "chair " + std::to_string(chair);
        return seated;
    }

    std::shared_ptr<GameFrameEngine> session = std::make_shared<GameFrameEngine>(SessionManager::getInstance());
    RecordingController* controller;
    GameViewLayer* view;
};

TEST_F(TableScreen, ADiscardIsSentOnlyWhenItHasLanded) {
    draws("3D");
    step(1);
    drag(cornerOf("KD"), {960, 680});
    // The finger is up but the card is still flying. A request sent at this point could not be
    // taken back by a time-out.
    EXPECT_THAT(controller->requests, IsEmpty());
    step(0.3);
    EXPECT_THAT(controller->requests, ElementsAre("discard KD"));
    EXPECT_EQ(view->openPile(), cards("KD"));
}

TEST_F(TableScreen, TheDeckAnswersBesideItsSlotAsFarAsItsCardsReach) {
    const auto& slot = *view->require("card_pool");
    // x counts from the slot's right edge, where a higher deck spreads out beyond the slot.
    const auto beside = [&slot](float x) { return slot.toWorld({slot.width() + x, slot.height() / 2}); };
    view->restorePiles(2, {});
    tap(beside(10));
    EXPECT_THAT(controller->requests, IsEmpty()) << "two cards reach 6 further";
    view->restorePiles(60, {});
    // With 60 cards, 28 is within reach and 34 is not, which brackets the limit of 30. The list
    // still holds one draw after the second tap.
    tap(beside(28));
    EXPECT_THAT(controller->requests, ElementsAre("draw"));
    tap(beside(34));
    EXPECT_THAT(controller->requests, ElementsAre("draw")) << "no deck reaches further than 30";
}

TEST_F(TableScreen, ATimeOutCallsBackADiscardOnItsWayAndItsCardCanBeTouchedAgain) {
    draws("3D");
    step(1);
    const auto home = inHand("KD").position().y;
    drag(cornerOf("KD"), {960, 680});
    // The server has thrown the 3D while the KD is in the air. The KD must return to its old
    // height without a request, and the tap after that shows that it answers to the player again.
    serverHas(thirteen);
    view->AutoDiscard(card("3D"));
    step(1);
    EXPECT_THAT(controller->requests, IsEmpty());
    EXPECT_EQ(view->openPile(), cards("3D"));
    EXPECT_EQ(inHand("KD").position().y, home);

    tap(cornerOf("KD"));
    step(1);
    EXPECT_GT(inHand("KD").position().y, home);
}

TEST_F(TableScreen, ATimeOutClosesTheQuestionsThatItHasMadeMoot) {
    for (const auto& [button, question] :
         {std::pair{TableButtons::BT_FINISH, "QueryFinish"}, std::pair{TableButtons::BT_GIVEUP, "btn_cancel"}}) {
        // Starts the round from the thirteen cards, so that the 3D drawn in the round before is
        // gone.
        serverHas(thirteen);
        view->reductionCard();
        step(1);
        // A card has to be raised here, or the finish button would open no question.
        tap(cornerOf("KD"));
        view->OnButtonClickedEvent(button);
        ASSERT_NE(view->find(question), nullptr) << question;
        draws("3D", true);
        step(0.3);
        EXPECT_EQ(view->find(question), nullptr) << "the card drawn for the player is discarded again: " << question;
    }
}

TEST_F(TableScreen, FinishAsksOnlyOnceOneCardIsChosen) {
    draws("3D");
    step(1);
    // Nothing is raised yet, and the card just drawn does not count as chosen by itself.
    view->OnButtonClickedEvent(TableButtons::BT_FINISH);
    EXPECT_EQ(view->find("QueryFinish"), nullptr);
    tap(cornerOf("3D"));
    view->OnButtonClickedEvent(TableButtons::BT_FINISH);
    EXPECT_NE(view->find("QueryFinish"), nullptr);
}

TEST_F(TableScreen, AnAutomaticTurnDiscardsOneOfTwinsHoweverSoonTheServerFollowsUp) {
    const auto before = view->handGroups();
    // At 0 the discard follows while the drawn card is still on its way, at 1.2 after it has had
    // time to arrive. In both rounds one KD goes and its twin stays, so the hand is the same as
    // before the draw.
    for (const double pause : {0.0, 1.2}) {
        // Empties the open pile, which would otherwise still hold the KD of the round before.
        view->restorePiles(20, {});
        draws("KD", true);
        step(pause);
        serverHas(thirteen);
        view->AutoDiscard(card("KD"));
        step(1);
        EXPECT_EQ(view->handGroups(), before) << pause;
        EXPECT_EQ(view->openPile(), cards("KD")) << pause;
    }
}

TEST_F(TableScreen, AHandThatDiffersFromTheServersIsRebuiltEvenUnderTheFinger) {
    // The same cards in a single slot: no card differs, so the view keeps its own groups and the
    // hearts remain the second one.
    serverHas("2S 3S 4S 5S 9H TH JH QD QC QH 6C 8C KD");
    view->resync();
    EXPECT_EQ(view->handGroups()[1], cards("JH TH 9H"));

    stage().input().touchBegan(cornerOf("KD"));
    stage().input().touchMoved({900, 400});
    // KD is gone and 7C is new, so the hand is rebuilt while KD is held. The rest of the touch
    // then belongs to a card that no longer exists and must change nothing. 7C is named as the
    // server's last card and stands raised, and the cut 7D makes it wild.
    serverHas("2S 3S 4S 5S 9H TH JH QD QC QH 6C | 8C 7C", "7C");
    view->resync();
    stage().input().touchMoved({960, 680});
    stage().input().touchEnded({960, 680});
    step(1);
    EXPECT_EQ(view->handGroups()[1], cards("8C 7C"));
    EXPECT_GT(inHand("7C").position().y, inHand("8C").position().y);
    EXPECT_TRUE(inHand("7C").getMagic());
    EXPECT_EQ(view->find("hand/card_KD"), nullptr);
}

TEST_F(TableScreen, ThePileLosesOnlyTheTakenCardWhenTheDiscardFollowsAtOnce) {
    view->restorePiles(20, cards("2D 5C"));
    controller->openCard = card("KS");
    view->GetCard(card("5C"), 1);
    // This call is given a seat and no card, so the thrown card comes from currentCard, set to KS
    // above. The 5C is still leaving at that time, and a pile that simply dropped its last card
    // afterwards would lose the KS.
    view->AutoDiscardUser(1);
    step(2);
    EXPECT_EQ(view->openPile(), cards("2D KS"));
    EXPECT_EQ(view->require("open_cards/card_KS")->opacity(), 255);
}

TEST_F(TableScreen, AResetCancelsTheRestOfADeal) {
    view->SendCard(cards("2S 3S 4S 5S 9H TH JH QD QC QH 6C 8C KD"), 81);
    // One second in, the deal is still running. The 5 seconds after the reset give any step left
    // over from it time to show itself.
    step(1);
    view->OnResetView();
    view->CleanCard();
    step(5);
    EXPECT_EQ(view->GetCardCount(), 0);
    EXPECT_THAT(view->openPile(), IsEmpty());
    EXPECT_EQ(view->find("MagicCard"), nullptr);
}

TEST_F(TableScreen, TheCutCardCarriesTheWildMarkAlsoWhenItIsAJoker) {
    for (const auto* cut : {"7D", "JK"}) {
        controller->magic = card(cut);
        view->ShowMagicCard();
        step(2);
        const auto* wild = view->require<CardSprite>("MagicCard");
        EXPECT_EQ(wild->getCardData(), card(cut));
        EXPECT_TRUE(wild->getMagic()) << cut;
        const auto* mark = wild->find("wild_mark");
        EXPECT_TRUE(mark && mark->isShown()) << cut;
    }
}

TEST_F(TableScreen, TheResultListsTheWinnerFirstAndHidesItself) {
    // Chair 1 is given no outcome and the last entry no user, so neither gets a row. Amounts are
    // in hundredths: 12345 reads 123.45 and -1000 reads -10. In 2H 3H 0 7S 0 0 the zeros are gaps,
    // which leaves 3 cards, while the dropped hand and the list of zeros are both laid out as 14.
    view->createGameResult({.chairs = {{userAt(0), END_LOSER, 10, -1000, cards("2H 3H 0 7S 0 0")},
                                       {userAt(1)},
                                       {userAt(2), END_DROPPED, 20, -2000, cards("2H")},
                                       {userAt(3), END_WINNER, 0, 12345, CardList(20)},
                                       {nullptr, END_LOSER}},
                            .MagicCard = card("7D"),
                            .wKindID = KIND_ID});
    std::vector<std::string> rows;
    view->require("userlist")->forEachNode([&](const Node& row) {
        if (row.name() == "result_row" && row.isVisible()) {
            rows.push_back(fmt::format("{}: {}, {} cards", row.require<Label>("username")->text(),
                                       row.require<Label>("total_score_0")->text(),
                                       row.require("end_card")->childCount()));
        }
    });
    EXPECT_THAT(rows, ElementsAre("chair 3: 123.45, 14 cards", "chair 0: -10, 3 cards", "chair 2: -20, 14 cards"));
    EXPECT_TRUE(view->require<CardSprite>("GameEnd/card_7S")->getMagic());
    EXPECT_TRUE(view->require("GameBtn")->isShown());
    step(5.2);
    EXPECT_FALSE(view->require("GameEnd")->isVisible());
}

TEST_F(TableScreen, AResultRowLaysItsCardsAStepOf40ApartAndEachZeroTakesAStep) {
    view->createGameResult({.chairs = {{userAt(0), END_WINNER, 0, 100, cards("2H 3H 4H 0 7S 7H 7C 0 0")}}});
    std::vector<std::string> laid;
    for (const Node* card : view->require("GameEnd/card_2H")->parent()->children()) {
        laid.push_back(fmt::format("{} {} {}", card->name(), card->position().x, card->scale().x));
    }
    // The zero after 4H takes the place at 120 and leaves it empty, so 7S stands at 160. The zeros
    // at the end add no node.
    EXPECT_THAT(laid, ElementsAre("card_2H 0 0.8", "card_3H 40 0.8", "card_4H 80 0.8", "card_7S 160 0.8",
                                  "card_7H 200 0.8", "card_7C 240 0.8"));
}

TEST_F(TableScreen, SixResultRowsOfFullHandsFitEveryShapeWithoutCoveringTheirTexts) {
    // Fourteen cards in six groups, and the farthest that a row of the record can reach.
    const auto sixGroups = cards("2S 3S 4S 0 5H 6H 7H 0 8C 9C TC 0 JD QD 0 KS AS 0 JK 0");
    // Both lists have 20 entries, but this one ends in a card: QS stands at step 19, or 760, while
    // JK in sixGroups stands at step 18, or 720.
    const auto farthest = cards("2S 0 3S 0 4S 0 5S 0 6S 0 7S 0 8S 0 9S 0 TS 0 JS QS");
    HandResult result{.MagicCard = card("7D")};
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        auto player = userAt(chair);
        // A name of 24 wide letters and a loss of nine digits make the texts long, so that a card
        // reaching into them is noticed.
        player->szNickName = "WWWWWWWWWWWWWWWWWWWWWWWW";
        result.chairs.push_back(
            {player, chair == 0 ? END_WINNER : END_LOSER, 80, -123456789, chair == 5 ? farthest : sixGroups});
    }
    view->createGameResult(std::move(result));
    for (const Size window : {Size(1920, 1080), Size(1440, 1080), Size(2400, 1080)}) {
        stage().setWindowSize(window);
        step(1);
        // The margin of 0.01 takes up rounding in the float boxes, which could otherwise fail a
        // panel that ends exactly at the edge.
        const Rect screen = Rect({}, stage().visibleSize()).grown(0.01F);
        const Rect panel = view->require("GameEnd/panel_major")->worldBox();
        EXPECT_TRUE(screen.contains(panel.origin()) && screen.contains({panel.right(), panel.top()})) << window.width;
        std::vector<const Node*> rows;
        view->require("userlist")->forEachNode([&](const Node& row) {
            if (row.name() == "result_row" && row.isVisible()) {
                rows.push_back(&row);
            }
        });
        ASSERT_EQ(rows.size(), 6U);
        for (const Node* row : rows) {
            const Rect rowBox = row->worldBox().grown(0.01F);
            EXPECT_TRUE(panel.contains(rowBox.origin()) && panel.contains({rowBox.right(), rowBox.top()}));
            for (const Node* laid : row->require("end_card")->children()) {
                const Rect box = laid->worldBox();
                EXPECT_TRUE(rowBox.contains(box.origin()) && rowBox.contains({box.right(), box.top()}))
                    << window.width << ": " << laid->name() << " leaves its row";
                for (const char* text :
                     {"head", "username", "Image_2", "outcome", "point_text", "point_text_1", "total_score_0"}) {
                    EXPECT_FALSE(box.intersects(row->require(text)->worldBox()))
                        << window.width << ": " << laid->name() << " covers " << text;
                }
            }
        }
    }
}

TEST_F(TableScreen, EveryPropPlaysAndGoesButOnlyBetweenSeatedPlayers) {
    view->OnUpdateUser(4, userAt(0).get());
    view->OnUpdateUser(5, userAt(1).get());
    const auto effects = [&] {
        int count = 0;
        view->forEachNode([&](const Node& node) { count += dynamic_cast<const Skeleton*>(&node) ? 1 : 0; });
        return count;
    };
    // Runs from 0 to one past PROP_COUNT. The two ends name no prop, so PROP_COUNT + 2 calls leave
    // PROP_COUNT effects.
    for (int prop = 0; prop <= yl::PROP_COUNT + 1; ++prop) {
        view->onEventUserPropAction(100, 101, prop);
    }
    step(1);
    EXPECT_EQ(effects(), yl::PROP_COUNT);
    step(2);
    EXPECT_EQ(effects(), 0);

    // With one of the two seats empty the prop has no place to fly between, and the call must not
    // leave one behind.
    view->OnUpdateUser(5, nullptr);
    view->onEventUserPropAction(100, 101, 1);
    EXPECT_EQ(view->find("flying_prop"), nullptr);
}

TEST_F(TableScreen, AHigherRoomIsOfferedOnceAnHour) {
    user().tabAccountInfo.lUserScore = 500'00;
    // With no room entered there is no offer, and this refusal does not use up the one for the
    // hour, as the next call shows.
    EXPECT_FALSE(view->judgeUpRoom(100'00));
    user().m_enterServerInfo.emplace().wServerLevel = 1;
    EXPECT_TRUE(view->judgeUpRoom(100'00));
    EXPECT_FALSE(view->judgeUpRoom(100'00));
}

TEST_F(TableScreen, ItsOwnMenuShowsABareResultBeforeAnyHand) {
    view->OnButtonClickedEvent(TableButtons::BT_MENU);
    step(0.5);
    tap(*view->require("btn_Rank"));
    // Longer than the 5.2 seconds after which the result of a hand has hidden itself; opened from
    // the menu, it stays.
    step(6);
    EXPECT_TRUE(view->require("GameEnd")->isShown());
    EXPECT_FALSE(view->require("btn_Rank")->isShown());
}

TEST_F(TableScreen, PassingEffectsEndByThemselves) {
    view->OnUpdateUser(1, userAt(1).get());
    view->showGameVS_ani(1);
    view->show_bigwin(MY_VIEWID);
    view->ShowWaitQueryCompare();
    step(0.5);
    EXPECT_TRUE(view->require("UserNode_1/seat_effect")->isShown());
    EXPECT_TRUE(view->require("compare_wait")->isShown());
    step(6);
    // The seat's effect leaves the tree, while the waiting notice stays in it and is merely
    // hidden, so one is looked up with find and the other with require.
    EXPECT_EQ(view->find("seat_effect"), nullptr);
    EXPECT_FALSE(view->require("compare_wait")->isShown());
}

TEST_F(TableScreen, ALoneCardCountsWithoutALabelUnlessItIsWild) {
    serverHas("2S 3S 4S 5S | 9H TH JH | QD QC QH | 7H | KD | 6C 8C");
    view->reductionCard();
    frame();
    EXPECT_EQ(textOf("Card_node4/Text_Operate"), "Joker");
    EXPECT_EQ(textOf("Card_node5/Text_Operate"), "");
    EXPECT_TRUE(view->require("Card_node5/Operate")->isShown());
    EXPECT_EQ(textOf("Card_node6/Text_Operate"), "Not Correct(14)");
    // 6 + 8 for the last group and 10 for the lone KD make 24. The lone 7H is wild and adds
    // nothing.
    EXPECT_EQ(textOf("AddScore"), "24");
}

TEST_F(TableScreen, NoBannerCoversARaisedCard) {
    draws("3D");
    step(1);
    for (const auto* name : {"QC", "KD"}) {
        tap(cornerOf(name));
    }
    view->showDeclareTip(true);
    view->drag_card_en(true);
    step(1);
    // Makes sure that the tap did raise a card, or the checks below could pass on a hand that lies
    // flat.
    ASSERT_GT(inHand("QC").worldBox().top(), inHand("QD").worldBox().top());
    for (const auto* banner : {"tip_Declare", "drag_hint/bubble"}) {
        for (const auto* name : {"QC", "KD"}) {
            EXPECT_FALSE(view->require(banner)->worldBox().intersects(inHand(name).worldBox()))
                << banner << " " << name;
        }
    }
}

TEST_F(TableScreen, TheFlyoutsHintsAndWarningEachHaveAPlaceOfTheirOwn) {
    draws("3D");
    step(1);
    for (const auto* name : {"QC", "KD"}) {
        tap(cornerOf(name));
    }
    view->restorePiles(20, cards("2D 5C 9S JH KC 4D"));
    view->OnButtonClickedEvent(TableButtons::BT_TIP);
    view->OnButtonClickedEvent(TableButtons::BT_ALLDISCARD);
    view->drag_card_en(true);
    view->ShowMagicCard();
    step(3);

    const std::vector<std::string> own{"Image_tipbg", "diacardBack", "drag_hint/bubble", "timeout_tip"};
    std::vector<std::string> others{"card_pool", "open_pile",        "spr_finish", "closed_deck",
                                    "open_deck", "Button_newbieTip", "AllDiscard", "MagicCard"};
    for (const int seat : {1, 2, 3, 5, 6}) {
        others.push_back(fmt::format("UserNode_{}/Head_bg", seat));
        others.push_back(fmt::format("UserNode_{}/plate", seat));
    }
    for (const auto& card : {"QD", "QC", "KD", "6C", "9H", "2S", "3D"}) {
        others.push_back(std::string("hand/card_") + card);
    }
    for (const Size window : {Size(1920, 1080), Size(1440, 1080), Size(2400, 1080)}) {
        stage().setWindowSize(window);
        step(1);
        for (const auto& name : own) {
            const Rect box = view->require(name)->worldBox();
            for (const auto& other : own) {
                EXPECT_TRUE(other == name || !box.intersects(view->require(other)->worldBox()))
                    << window.width << ": " << name << " " << other;
            }
            for (const auto& other : others) {
                // find passes over a name that has no node at the moment, whereas the names in own
                // have to exist.
                if (const auto* node = view->find(other)) {
                    EXPECT_FALSE(box.intersects(node->worldBox())) << window.width << ": " << name << " " << other;
                }
            }
        }
    }
}

TEST_F(TableScreen, TheDiscardListHasRowsOfFiveNewestFirstAndALastRowForWhatIsLeft) {
    view->OnButtonClickedEvent(TableButtons::BT_ALLDISCARD);
    const auto rowsOf = [&](const std::string& pile) {
        view->restorePiles(20, cards(pile));
        std::vector<std::string> rows;
        for (const Node* row : view->require<ListView>("DiscardList")->items()) {
            std::string names;
            for (const Node* child : row->children()) {
                names += (names.empty() ? "" : " ") + cardName(dynamic_cast<const CardSprite&>(*child).getCardData());
            }
            rows.push_back(names);
        }
        return rows;
    };
    // A pile of n cards gives n / 5 + 1 rows, rounded down: 1 for none, 2 for 7, and 3 for 10,
    // where the last one is empty.
    EXPECT_THAT(rowsOf(""), ElementsAre(""));
    EXPECT_THAT(rowsOf("2S 3S 4S"), ElementsAre("4S 3S 2S"));
    EXPECT_THAT(rowsOf("2S 3S 4S 5S 6S 7S 8S"), ElementsAre("8S 7S 6S 5S 4S", "3S 2S"));
    EXPECT_THAT(rowsOf("2S 3S 4S 5S 6S 7S 8S 9S TS JS"), ElementsAre("JS TS 9S 8S 7S", "6S 5S 4S 3S 2S", ""));

    // Two full rows show whole, under the title and inside the panel.
    step(1);
    // Two opposite corners are enough, since the boxes are upright rectangles.
    const auto inside = [](const Rect& outer, const Rect& inner) {
        return outer.contains(inner.origin()) && outer.contains({inner.right(), inner.top()});
    };
    const Rect list = view->require("DiscardList")->worldBox();
    EXPECT_TRUE(inside(view->require("diacardBack")->worldBox(), list));
    for (std::size_t row = 0; row < 2; ++row) {
        for (const Node* card : view->require<ListView>("DiscardList")->items().at(row)->children()) {
            EXPECT_TRUE(inside(list, card->worldBox())) << row << " " << card->worldBox().x;
        }
    }
}

TEST_F(TableScreen, ARaisedCardIsGreyAndDarkensOnlyWhileTheFingerIsOnIt) {
    auto& king = inHand("KD");
    stage().input().touchBegan(cornerOf("KD"));
    EXPECT_FALSE(king.isSelectEffectShown()) << "a card that is down has no overlay";
    stage().input().touchEnded(cornerOf("KD"));
    step(1);
    EXPECT_TRUE(king.getCardShoot());
    EXPECT_EQ(king.color(), Color(182, 182, 182));

    // The second touch finds the card up, and this time the overlay appears. The card has moved
    // since the first touch, so the grip is worked out again before the drag starts from it.
    stage().input().touchBegan(cornerOf("KD"));
    EXPECT_TRUE(king.isSelectEffectShown());
    const Vec2 grip = cornerOf("KD");
    stage().input().touchMoved(grip + Vec2(0, 40));
    frame();
    EXPECT_TRUE(king.isSelectEffectShown()) << "and while it is dragged";
    stage().input().touchEnded(grip);
    step(1);
    EXPECT_FALSE(king.isSelectEffectShown());
    EXPECT_FALSE(king.getCardShoot()) << "let go over itself, it counts as a tap";
    EXPECT_EQ(king.color(), Color(245, 254, 255));
}

TEST_F(TableScreen, AFullHandInSixGroupsFitsBetweenEverythingElseAtEveryShape) {
    // 4 + 3 + 3 + 2 + 1 + 1 = 14 cards in six slots, one more than the usual thirteen, as after a
    // draw.
    serverHas("2S 3S 4S 5S | 9H TH JH | QD QC QH | 6C 8C | KD | 3D");
    view->reductionCard();
    view->restorePiles(20, cards("2D 5C"));
    view->ShowMagicCard();
    for (int seat = 1; seat <= 6; ++seat) {
        view->OnUpdateUser(seat, userAt(static_cast<std::uint16_t>(seat)).get());
        view->onUpdataClockTime(seat, 12, 30);
    }
    view->showActionPanel(true);
    view->showSort(true);
    view->showDeclareTip(true);
    view->drag_card_en(true);
    view->OnButtonClickedEvent(TableButtons::BT_TIP);
    view->OnButtonClickedEvent(TableButtons::BT_ALLDISCARD);
    step(1);
    std::vector<std::string> hand;
    view->require("hand")->forEachNode([&](const Node& node) {
        if (node.name().starts_with("card_")) {
            hand.push_back("hand/" + node.name());
        }
    });
    ASSERT_EQ(hand.size(), 14U);
    // Every card raised reaches highest.
    for (const auto& name : hand) {
        tap(view->require(name)->toWorld({20, 140}));
    }
    step(1);
    for (int slot = 1; slot <= 6; ++slot) {
        // The slots' badges join the list after the tapping: they need room just as the cards do,
        // but they are not there to be raised.
        hand.push_back(fmt::format("Card_node{}/Operate", slot));
    }

    std::vector<std::string> others{"card_pool",        "open_pile",        "spr_finish",
                                    "closed_deck",      "open_deck",        "MagicCard",
                                    "Button_newbieTip", "AllDiscard",       "Image_tipbg",
                                    "diacardBack",      "drag_hint/bubble", "tip_Declare",
                                    "Button_giveUp",    "Button_group",     "Button_finish",
                                    "Button_discard",   "Button_sort",      "UserNode_4/clock_back",
                                    "btn_chat",         "btn_voice"};
    for (int seat = 1; seat <= 6; ++seat) {
        others.push_back(fmt::format("UserNode_{}/Head_bg", seat));
        others.push_back(fmt::format("UserNode_{}/plate", seat));
    }
    for (const Size window : {Size(1920, 1080), Size(1440, 1080), Size(2400, 1080)}) {
        stage().setWindowSize(window);
        step(1);
        // Widths of a fifth of a unit come out a hair apart.
        const Rect screen = Rect({}, stage().visibleSize()).grown(0.01F);
        for (const auto& name : hand) {
            const Rect box = view->require(name)->worldBox();
            ASSERT_TRUE(view->require(name)->isShown()) << name;
            EXPECT_TRUE(screen.contains(box.origin()) && screen.contains({box.right(), box.top()}))
                << window.width << ": " << name << " leaves the screen";
            for (const auto& other : others) {
                EXPECT_FALSE(box.intersects(view->require(other)->worldBox()))
                    << window.width << ": " << name << " and " << other;
            }
        }
    }
}

TEST_F(TableScreen, FollowsAChangeOfLanguage) {
    user().setLanguageEn(false);
    // The setting changes first and the notice follows, because the view fetches its words anew
    // when the notice arrives.
    sendUserInfo(yl::VT_CHANGE_LANGUAGE);
    EXPECT_EQ(textOf("Card_node3/Text_Operate"), "सेट");
    EXPECT_EQ(textOf("Score"), "स्कोर:");
}

} // namespace
} // namespace zandrel::rummy
