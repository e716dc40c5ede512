/*
 * Runs the lobby scene against a sandbox server and follows it through popups, entering and
 * leaving tables, lost connections, balance changes and logout. Tests act as the player or as the
 * server: requests and key presses go to the scene, while command and push steer the server.
 * Replies need time, so exchange, step or stepUntil comes before a result that depends on them.
 * The scene keeps its state in user(), which outlives a single table, so many tests check what is
 * cleared there on the way back.
 */
#include "lobby/ClientScene.h"

#include "engine/io/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/LobbyValues.h"
#include "foundation/PopupIds.h"
#include "presentation/Modules.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "tests/lobby/PlazaTest.h"
#include "ui/PopupLayer.h"
#include "ui/popups/AddMoneyLayer.h"
#include "ui/popups/BankruptcyLayer.h"
#include "ui/popups/BankruptcyLotteryLayer.h"
#include "ui/popups/IdentifyLayer.h"
#include "ui/popups/MailLayer.h"
#include "ui/popups/MyBalanceLayer.h"
#include "ui/popups/SignInLayer.h"
#include "ui/popups/WatchTaskQueryLayer.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using yl::POP_LAYER;

class OpeningPopup final : public PopupLayer {
    void ctor() override { open(this); }
};

/// The lobby scene against the sandbox, with an empty table in place of the game.
class ClientSceneTest : public PlazaTest {
protected:
    // The account, the shop switch and the table's module are in place before the scene is
    // created, so that it starts with them.
    void SetUp() override {
        PlazaTest::SetUp();
        user().tabAccountInfo.bFirestPopSign = true;
        user().tabSystemConfig.IsOpenMall = yl::ENABLE_VALUE;
        modules().add<GameModel>(games::rummy);
        command("rummy pause");
        lobby = scene().add<ClientScene>();
        exchange();
    }

    void command(std::string_view line) { server.commands().run(line); }
    void push(std::string_view message) {
        command(fmt::format("push {}", message));
        exchange();
    }
    static void askForTable() { sendClientNotify(notice::EnterGame{.nKindID = 57}); }
    // The request returns before the table is there, so this waits for bEnterGame. A failed ASSERT
    // here leaves this helper but not the test that called it.
    void sitDown() {
        askForTable();
        ASSERT_TRUE(stepUntil([] { return user().bEnterGame; }));
        exchange();
    }
    // The clock moves while the app is in the background and no frame runs, so the scene learns of
    // the gap on its return.
    void goAway(double seconds) {
        runtime().setInBackground(true);
        clock.advance(seconds);
        runtime().setInBackground(false);
    }

    static std::string toast() {
        const auto* label = scene().find<Label>("toast_lab");
        return label ? label->text() : "";
    }
    // Names come in child order, so the last one lies on top.
    std::vector<std::string> openPopups() const {
        std::vector<std::string> names;
        for (const Node* popup : lobby->popups().children()) {
            names.push_back(popup->name());
        }
        return names;
    }
    // Needs a session to exist; where no room has been asked for, test session() itself.
    bool isInRoom() const { return lobby->rooms().session()->isSocketServer(); }
    static const std::vector<std::string>& enteredScenes() { return dynamic_cast<App&>(app()).entered; }
    static Money balance() { return user().tabAccountInfo.lUserScore; }

    ClientScene* lobby = nullptr;
};

TEST_F(ClientSceneTest, TheLoginChainPassesOverAPopupThatThisBuildLacks) {
    provide(popups::MailLayer);
    auto& type = user().tabServerAccountInfo;
    // Both the sign-in and the mail are due, but only MailLayer has been provided. The chain has
    // to drop the sign-in's entry and go on, or it would stop there.
    type.IsShowSign = 1;
    type.hasEmail = 2;
    lobby->mainLayer()->StartGuider(false);
    EXPECT_THAT(openPopups(), ElementsAre("MailLayer"));
    EXPECT_FALSE(user().tLoginPopDialogCallback.contains(POP_LAYER::SIGN));
}

TEST_F(ClientSceneTest, TheBankruptcyOfferIsSingleAndStaysOnTop) {
    provide(popups::BankruptcyLayer);
    provide(popups::MailLayer);
    for (const auto id : {POP_LAYER::BANKRUPTCY, POP_LAYER::BANKRUPTCY, POP_LAYER::MAIL, POP_LAYER::MAIL}) {
        requestPopLayer(id);
    }
    // The second bankruptcy request adds nothing, while two mails both open, underneath although
    // they were asked for later.
    EXPECT_THAT(openPopups(), ElementsAre("MailLayer", "MailLayer", "BankruptcyLayer"));
    lobby->removePop();
    EXPECT_THAT(openPopups(), ElementsAre("MailLayer", "MailLayer"));

    EXPECT_EQ(lobby->getPopLevel(), 3);
    lobby->onKeyBack();
    EXPECT_EQ(lobby->getPopLevel(), 2) << "a dialog has no level";
}

TEST_F(ClientSceneTest, NoPopupOutlastsASwitchWhateverItsClosingDoes) {
    provide(popups::MailLayer);
    sitDown();
    const auto popup = create<OpeningPopup>();
    // The worst moment to open a popup or press back is while the switch is closing this one. The
    // handler does both, and the scene must still end with no popup and one finished switch.
    popup->on(NodeEvent::Exit, [this] {
        requestPopLayer(POP_LAYER::MAIL);
        lobby->onKeyBack();
    });
    lobby->addPopLayer(popup);

    lobby->onKeyBack();
    EXPECT_THAT(openPopups(), ElementsAre());
    EXPECT_TRUE(lobby->mainLayer());
    EXPECT_FALSE(isInRoom() || user().bEnterGame || lobby->isLeaving());
    EXPECT_EQ(user().nCurGameKind, 0);
}

TEST_F(ClientSceneTest, AtATableTheSceneOpensTheShopItselfAndNothingOfTheMainLayer) {
    provide(popups::AddMoneyLayer);
    provide(popups::MyBalanceLayer);
    provide(popups::SignInLayer);
    sitDown();
    requestPopLayer(POP_LAYER::SIGN);
    lobby->playJinbiAnima(100);
    requestPopLayer(POP_LAYER::ADDCASH);
    lobby->popShopLayer(2);
    user().tabSystemConfig.IsOpenMall = 0;
    requestPopLayer(POP_LAYER::ADDCASH);
    // Sign-in and the coin animation belong to the main layer, which is away during a game, so
    // neither leaves a trace here.
    EXPECT_THAT(openPopups(), ElementsAre("AddMoneyLayer", "MyBalanceLayer"));
}

TEST_F(ClientSceneTest, TheBackToLobbyStepRunsAfterEachReturnUnlessTheWheelIsOpen) {
    provide(popups::BankruptcyLotteryLayer);
    int runs = 0;
    // The callback is set once and stays set: the first two returns run it, and the third, with
    // the wheel open, does not.
    lobby->setBackToLobbyGetUserResultSuccCallback([&] { ++runs; });
    for (const bool wheel : {false, false, true}) {
        sitDown();
        lobby->onKeyBack();
        if (wheel) {
            requestPopLayer(POP_LAYER::BANKRUPTCY_LOTTERY);
        }
        step(1);
        lobby->GetUserType();
        exchange();
    }
    EXPECT_EQ(runs, 2);
}

TEST_F(ClientSceneTest, LeavingAReplaysTableEndsTheReplaySoTheNextGameIsReal) {
    sitDown();
    // Turns the table into a replay after sitting down. Were the flag or the user id left set on
    // leaving, the next real game would be taken for a replay.
    user().bVideo = true;
    user().dwVideoUserID = 9;
    lobby->onKeyBack();
    step(1);
    EXPECT_TRUE(lobby->mainLayer());
    EXPECT_FALSE(user().bVideo);
    EXPECT_EQ(user().dwVideoUserID, 0u);
    EXPECT_TRUE(user().bAutoConnect);
}

TEST_F(ClientSceneTest, AGameThatCannotBeLoadedLeadsBackToTheLobby) {
    // The factory throws while the table is being built, after the player has asked for it. The
    // scene must undo the half-made entry: room connection, game flag and wait slot.
    modules().addFactory(games::rummy, [](GameFrameEngine*, Node*) -> std::shared_ptr<GameModel> {
        throw std::runtime_error("its layout is damaged");
    });
    askForTable();
    EXPECT_TRUE(stepUntil([] { return toast() == tr("game_load_failed"); }));
    exchange();
    EXPECT_TRUE(lobby->mainLayer());
    EXPECT_FALSE(isInRoom() || user().bEnterGame || lobby->isLeaving() || lobby->waitSlot().isHeld());
}

TEST_F(ClientSceneTest, AnUnlistedGameIsRefusedAndAnOutdatedOneIsDownloadedFirst) {
    sendClientNotify(notice::EnterGame{.nKindID = 9});
    EXPECT_EQ(toast(), "no game");

    lobby->mainLayer()->removeFromParent();
    std::vector<int> downloads;
    const auto listening = listenClientNotify<notice::DownloadGame>(
        [&](const notice::DownloadGame& download) { downloads.push_back(download.kindId); });
    // One version above the packaged one makes the game outdated, so a download is announced and
    // no room session is created.
    app().findGame(57)->_ServerResVersion = packaged + 1;
    askForTable();
    EXPECT_THAT(downloads, ElementsAre(57));
    EXPECT_FALSE(lobby->rooms().session());
}

TEST_F(ClientSceneTest, MovingUpEntersTheNextLevelAndStaysAtTheTop) {
    command("deposit 300000");
    exchange();
    sitDown();
    ASSERT_EQ(user().nCurRoomLevel, 5);
    EXPECT_FALSE(lobby->getCurKindNextEntry()) << "the room list has not been shown";
    // The next level's entry sum is read from the room list, so there is no answer until this is
    // set.
    lobby->rooms().setCurKindTableList(user().roomlist.at(57));
    EXPECT_EQ(lobby->getCurKindNextEntry(), 800000);
    // The first move goes from level 5 to 6; the second finds nothing higher and stays at 6.
    for (int move = 0; move < 2; ++move) {
        lobby->SwitchNext(true);
        EXPECT_EQ(user().m_enterServerInfo->wServerLevel, 6);
    }
}

TEST_F(ClientSceneTest, ALostTableIsRetriedForElevenSecondsAndThenThePlayerIsAsked) {
    sitDown();
    const Weak<Node> table = lobby->getCurrentLayer();
    command("down game");
    // Ten seconds fall inside the eleven of retrying, so the wait is still up. Two more make
    // twelve, and the wait gives way to the question.
    step(10);
    EXPECT_TRUE(lobby->isReconnecting() && lobby->waitSlot().isHeld());
    step(2);
    EXPECT_FALSE(lobby->waitSlot().isHeld());

    // Agreeing starts another round of retries, and the server comes back three seconds into it.
    tap(*lobby->require("btn_sure"));
    step(3);
    command("restore");
    EXPECT_TRUE(stepUntil([&] { return !lobby->isReconnecting(); }));
    exchange();
    // The table is held weakly, so this shows that the same layer lived through the break and that
    // the session reports to it again.
    ASSERT_TRUE(table && isInRoom());
    EXPECT_EQ(lobby->rooms().session()->getViewFrame(), table.get());

    command("down game");
    step(12);
    tap(*lobby->require("btn_cancel"));
    EXPECT_TRUE(lobby->mainLayer());
}

TEST_F(ClientSceneTest, AfterTheBackgroundTheTableIsRejoinedOnlyIfTheBalanceStillFits) {
    sitDown();
    goAway(60);
    EXPECT_TRUE(stepUntil([&] { return isInRoom() && !lobby->waitSlot().isHeld(); }));
    exchange();
    EXPECT_TRUE(user().bEnterGame);

    goAway(60);
    // The balance drops after the return but before the next step, so the scene has to judge by
    // the balance at the time of rejoining. One hundredth is too little for the room.
    user().setUserScore(1);
    step(1.1);
    EXPECT_TRUE(lobby->mainLayer());
}

TEST_F(ClientSceneTest, TheWheelHearsOfADepositInPlaceOfTheAnimation) {
    provide(popups::BankruptcyLotteryLayer);
    provide(popups::BankruptcyLayer);
    requestPopLayer(POP_LAYER::BANKRUPTCY_LOTTERY);
    requestPopLayer(POP_LAYER::BANKRUPTCY);
    Money heard = 0;
    const auto listening =
        listenClientNotify<notice::BankruptcyLottery>([&](const notice::BankruptcyLottery& won) { heard = won.score; });
    push(R"(SUB_GP_REFRESH_SCORE {"wRefreshType": 1, "lScore": 130000})");
    // The notice carries the gain and not the new balance: 130000 - 100000 = 30000. The deposit
    // also closes the bankruptcy offer and leaves the wheel open.
    EXPECT_EQ(heard, 30000);
    EXPECT_EQ(balance(), 130000);
    EXPECT_FALSE(lobby->find("JinbiAnimaLayer"));
    EXPECT_THAT(openPopups(), ElementsAre("BankruptcyLotteryLayer"));
}

TEST_F(ClientSceneTest, OnlyARedeemedCodeForCoinsOrAGiftRaisesBothBalances) {
    struct Case {
        int result, type;
        Money gain;
    };
    // Result 0 is an accepted code, and types 0 and 2 pay out. Type 1 is accepted without raising
    // a balance, yet still sets the stored flag. The failed code comes first, while nothing has
    // set that flag.
    for (const auto [result, type, gain] : {Case{3, 0, 0}, Case{0, 0, 500}, Case{0, 1, 0}, Case{0, 2, 500}}) {
        // A copy, since the push changes the account in place.
        const AccountInfo before = user().tabAccountInfo;
        push(fmt::format(R"(SUB_GP_REDEMPTION_CODE_RESULT {{"cbResult": {}, "cbType": {}, "lScore": 500}})", result,
                         type));
        EXPECT_EQ(balance() - before.lUserScore, gain);
        EXPECT_EQ(user().tabAccountInfo.lUserBoundScore - before.lUserBoundScore, gain);
        EXPECT_EQ(store().getBool(enteredGroupKey), result == 0);
    }
}

TEST_F(ClientSceneTest, AnAbsurdCreditDoesNotWrapTheBalanceRound) {
    constexpr Money most = std::numeric_limits<Money>::max();
    // The balance is already 100000, so adding the largest value would overflow; it stops at the
    // maximum instead.
    push(fmt::format(R"(SUB_GP_REDEMPTION_CODE_RESULT {{"lScore": {}}})", most));
    EXPECT_EQ(balance(), most);
    // Clears what the credit opened, so that a popup found below could come only from the loss.
    // That step goes from the largest value to its negative, a difference that does not fit in 64
    // bits either.
    lobby->popups().removeAllPop();
    push(fmt::format(R"(SUB_GP_REFRESH_SCORE {{"lScore": {}}})", -most));
    EXPECT_THAT(openPopups(), ElementsAre()) << "a loss is not celebrated";
}

TEST_F(ClientSceneTest, TheWatchGuideOffersTheFirstOpenTaskInTheOrderOfItsGames) {
    int offered = 0;
    modules().addFactory(popups::WatchTaskQueryLayer, [&](Node* owner, const WatchTaskParam& param, int) {
        offered = param.task.KindID;
        return create<TransitionLayer>(owner);
    });
    for (const int kind : {59, 58, 65}) {
        UserTask& task = user().tabUserTasks.emplace_back();
        task.TaskType = UserTask::watchType;
        // Moves 65 one status past inProgress, so it is no longer open. Of the other two, 58 wins
        // although 59 was added first: the order of games decides, not that of the tasks.
        task.TaskStatus = UserTask::inProgress + (kind == 65 ? 1 : 0);
        task.KindID = kind;
    }
    requestPopLayer(POP_LAYER::GUIDE_TO_WATCH);
    EXPECT_EQ(offered, 58);
}

TEST_F(ClientSceneTest, TheIdentityGuideFollowsOnlyTheFirstGame) {
    provide(popups::IdentifyLayer);
    user().bEnableIdentify = true;
    // Both rounds are alike, so the different outcome comes from the scene remembering that the
    // first game is over.
    for (const bool first : {true, false}) {
        sitDown();
        lobby->onKeyBack();
        exchange();
        EXPECT_EQ(lobby->getPopLayer("IdentifyLayer") != nullptr, first);
    }
}

TEST_F(ClientSceneTest, TheWaitForAnOrderEndsWithATransfer) {
    lobby->openers().popPayConfirm({});
    ASSERT_THAT(openPopups(), ElementsAre(payConfirmName));
    // The transfer closes the waiting popup and starts the coin animation. The balance is set to
    // lNowScore, 100500.
    push(R"(SUB_MB_TRANSFORM_SCORE_NOTIFY_RESULT {"lNowScore": 100500, "lVariationScore": 500})");
    EXPECT_THAT(openPopups(), ElementsAre("JinbiAnimaLayer"));
    EXPECT_EQ(balance(), 100500);
}

TEST_F(ClientSceneTest, AWealthReplyWithoutAScoreOrAFailedOneLeavesTheBalance) {
    int applied = 0;
    // One reply arrives with a null score and the other is an error. Both must release the wait
    // and keep the balance, but the callback runs for one of the two, hence a count of 1.
    for (const char* fault :
         {R"(once reply getuserwealth {"data": {"score": null}})", "once answer getuserwealth 500"}) {
        command(fault);
        lobby->showPopWait();
        lobby->queryUserScoreInfo([&] { ++applied; });
        exchange();
        EXPECT_FALSE(lobby->waitSlot().isHeld());
        EXPECT_EQ(balance(), 100000);
    }
    EXPECT_EQ(applied, 1);
}

TEST_F(ClientSceneTest, APlayerWhoStillHasASeatIsTakenBackToIt) {
    // The first scene is removed because the seat is looked at when a scene starts. The new one
    // finds game 57 locked to server 3 and goes there without a request.
    lobby->removeFromParent();
    user().nCurGameKind = 57;
    user().tabAccountInfo.dwLockKindID = 57;
    user().tabAccountInfo.dwLockServerID = 3;
    lobby = scene().add<ClientScene>();
    ASSERT_TRUE(stepUntil([] { return user().bEnterGame; }));
    EXPECT_EQ(user().m_enterServerInfo->wServerID, 3);
}

TEST_F(ClientSceneTest, ReviewModeGoesBackToTheLoginOnlyOnceTheSceneHasEntered) {
    lobby->removeFromParent();
    clientConfig().MODE_SHENHE = true;
    // Creating the scene must not switch to the login yet; the change comes when it is added to
    // the running scene.
    const auto review = create<ClientScene>();
    EXPECT_THAT(enteredScenes(), ElementsAre());
    scene().addChild(review);
    EXPECT_THAT(enteredScenes(), ElementsAre(scenes::LogonScene.name));
}

TEST_F(ClientSceneTest, ALogoutAtATableClosesTheRoomsConnection) {
    sitDown();
    // The user state holds the session weakly, so a strong reference is taken to look at it after
    // the logout.
    const auto session = user().m_tabGameFrame.lock();
    lobby->exitPlaza(true, true);
    // A second logout must neither enter the login scene again nor clear the mark that the first
    // one set for a login elsewhere.
    lobby->exitPlaza();
    EXPECT_FALSE(session->isSocketServer() || user().tabAccountInfo.isLoggedIn());
    EXPECT_TRUE(user().isLoginOtherPlace);
    EXPECT_EQ(enteredScenes().size(), 1U);
}

} // namespace
} // namespace zandrel
