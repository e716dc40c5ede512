/*
 * Drives the plaza layer by touches, messages and direct calls, then reads node names, label texts
 * and the requests that the recording host wrote down. What the plaza reads lives in shared state,
 * user(), clientConfig() and store(), so a case changes it before showPlaza() builds the layer, or
 * sends VT_MSG_REFRESHBTN to make a standing plaza look again. A case that builds the plaza a
 * second time empties the host first. The LoginChainTest cases follow the pop-ups after login,
 * where closing one requests the next through callbacks kept in user().
 */
#include "engine/io/KeyValueStore.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Language.h"
#include "foundation/LobbyValues.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/RewardKinds.h"
#include "lobby/plaza/GameRouting.h"
#include "lobby/plaza/GameTiles.h"
#include "presentation/Toast.h"
#include "tests/lobby/PlazaTest.h"
#include "ui/popups/AddMoneyLayer.h"
#include "ui/popups/AfterCloseParam.h"
#include "ui/popups/BandingLayer.h"
#include "ui/popups/BankruptcyLayer.h"
#include "ui/popups/MyBalanceLayer.h"
#include "ui/popups/UserInfoLayerNew.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using yl::POP_LAYER;

TEST_F(PlazaTest, ClosedDepositsLeaveOnlyTheBalance) {
    // A value of 1 closes deposits; the fixture sets 0, under which the cash buttons work. The
    // pop-up is registered and both offers are made due, so their absence below can only come from
    // this setting.
    clientConfig().isOpenAddCash = 1;
    provide(popups::AddMoneyLayer);
    user().setFirstChargeData({.bVisible = true});
    store().setBool("bBankruptcy", true);
    showPlaza().popShopLayer();
    sendUserInfo(yl::VT_MSG_REFRESHBTN);

    EXPECT_EQ(text("coinContent/txt_score"), "₹1000");
    for (const char* name :
         {"btn_addcash", "btn_withdraw", "btn_refresh_cash", "btn_fristpay", "btnBankruptcy", "AddMoneyLayer"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
}

TEST_F(PlazaTest, ControlsActOnTouchDownAndTheHeaderOnlyInGoldMode) {
    provide(popups::AddMoneyLayer);
    provide(popups::UserInfoLayerNew);
    showPlaza();
    press("btn_userinfo");
    EXPECT_FALSE(shown("UserInfoLayerNew"));
    // The second argument is the point of release, a corner far from the button. The pop-up still
    // opens, so the button acts when the finger lands and not when it lifts.
    drag(host->require("btn_addcash")->worldBox().center(), {5, 5});
    EXPECT_TRUE(shown("AddMoneyLayer"));

    host->removeAllChildren();
    clientConfig().isOpenGoldMode = 1;
    showPlaza();
    press("btn_userinfo");
    EXPECT_TRUE(shown("UserInfoLayerNew"));
}

TEST_F(PlazaTest, TheGridFillsItsRowWithWholeTilesBesideTheOffers) {
    clientConfig().isOpenGoldMode = 1;
    for (int kind = 58; kind <= 70; ++kind) {
        listGame(kind, "Game");
    }
    showPlaza();
    const auto& games = *host->require<ListView>("games");
    const Rect view = games.worldBox();
    // A column must end within the list's right edge or start beyond it, give or take one point.
    // One that straddles the edge would be a tile cut in two.
    const auto expectWholeColumns = [&] {
        const float end = games.worldBox().right();
        for (const Node* column : games.items()) {
            const Rect box = column->worldBox();
            EXPECT_TRUE(box.right() <= end + 1 || box.x >= end - 1) << box.x << " to " << box.right() << " by " << end;
        }
    };
    EXPECT_NEAR(view.right(), stage().visibleSize().width - 36, 1);
    expectWholeColumns();

    // The offer is switched on before it is switched off, so the second pass also proves that the
    // list grows back. With the offer the list ends 24 points before the button; without it, at
    // the edge measured in view at the start.
    for (const bool offered : {true, false}) {
        store().setBool("bBankruptcy", offered);
        sendUserInfo(yl::VT_MSG_REFRESHBTN);
        frame();
        const Rect offer = host->require("btnBankruptcy")->worldBox();
        EXPECT_EQ(games.worldBox().right() < offer.x, offered);
        EXPECT_NEAR(games.worldBox().right(), offered ? offer.x - 24 : view.right(), 1);
        expectWholeColumns();
    }
}

TEST_F(PlazaTest, TheJackpotStepsRunOnlyWhileAPanelHasAJackpotToShow) {
    // Without a room of the crash game there is no jackpot to count, and the steps would change nothing.
    clientConfig().isOpenGoldMode = 1;
    listGame(66, "Game");
    for (const bool jackpot : {false, true}) {
        if (jackpot) {
            GameRoom room;
            room.wKindID = 66;
            room.lJackpotScore = 100000;
            user().roomlist[66].push_back(room);
        }
        host->removeAllChildren();
        showPlaza();
        Node* list = host->find("GameListLayer");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->timerCount(), jackpot ? 1U : 0U);
        if (jackpot) {
            // lJackpotScore counts hundredths, so 100000 is ₹1000. The first run stops at 30/33 of
            // the target, which is ₹909.09, and then rests, so the exact moment of reading does
            // not matter.
            step(3);
            EXPECT_EQ(text("66_icon/jackpot/num"), "₹909.09");
        }
    }
}

TEST_F(PlazaTest, ARefreshClosesABankruptcyOfferThatHasLapsed) {
    provide(popups::BankruptcyLayer);
    showPlaza();
    host->open(popups::BankruptcyLayer, AfterCloseParam{}, 1);
    // The first pass shows that a refresh leaves a valid offer open. The second needs the pop-up
    // still open from the first, and must take away both button and pop-up.
    for (const bool stands : {true, false}) {
        store().setBool("bBankruptcy", stands);
        sendUserInfo(yl::VT_MSG_REFRESHBTN);
        EXPECT_EQ(shown("btnBankruptcy"), stands);
        EXPECT_EQ(shown("BankruptcyLayer"), stands);
    }
}

TEST_F(PlazaTest, WithdrawalAsksForABindingFourTimesADay) {
    provide(popups::BandingLayer);
    provide(popups::MyBalanceLayer);
    user().tabSystemConfig.WD3Merage1_isOpen = 1;
    auto& plaza = showPlaza();
    // A new pop-up is added as the host's last child, so its name tells which one this call
    // opened, even with earlier ones still there.
    const auto opened = [&](bool force) {
        plaza.popMyBalanceLayer(force);
        return host->children().back()->name();
    };
    // A forced call goes straight to the balance and uses up none of the four reminders, which is
    // why all four still follow.
    EXPECT_EQ(opened(true), "MyBalanceLayer");
    for (int time = 0; time < 4; ++time) {
        EXPECT_EQ(opened(false), "BandingLayer");
    }
    EXPECT_EQ(opened(false), "MyBalanceLayer");
}

TEST_F(PlazaTest, AGuideGoesOnOnlyFromItsOwnReliefClaim) {
    auto& plaza = showPlaza();
    // A claim outside a guide must not start one; only after GuiderBankRuptReward has run does the
    // same call open the guide's next screen.
    plaza.onBankRuptRewardClaim(true);
    EXPECT_FALSE(shown("GuiderTeenPattiLayer"));
    plaza.GuiderBankRuptReward(2);
    plaza.onBankRuptRewardClaim(true);
    EXPECT_TRUE(shown("GuiderTeenPattiLayer"));
}

TEST_F(PlazaTest, BannersFollowEachOther26SecondsApart) {
    auto& plaza = showPlaza();
    plaza.onShowPaoMaDeng({.cbSendMessageType = 1, .lGetScore = 250000, .szNickName = "Asha"});
    plaza.onShowPaoMaDeng({.cbSendMessageType = 3, .lGetScore = 50000, .szNickName = "Ravi"});
    // The times add up: 25.8 s is just short of the change, 26.2 s just past it, and 52.4 s is
    // past the end of the second banner. Scores are in hundredths, so 50000 reads ₹500.
    step(25.8);
    EXPECT_EQ(text("banner/txt_nickname"), "Asha");
    EXPECT_EQ(text("banner/txt_game"), "Rummy");
    step(0.4);
    EXPECT_EQ(text("banner/txt_amount"), "₹500");
    EXPECT_EQ(text("banner/txt_game"), "Withdraw");
    step(26.2);
    EXPECT_EQ(host->find("banner"), nullptr);
}

TEST_F(PlazaTest, ANoticeThatRemovesItselfScrollsOnce) {
    clientConfig().isOpenGoldMode = 1;
    showPlaza().onAddNotice({.id = 1, .title = "Hello", .showtitle = true, .autoremove = true, .showcount = 1});
    // The only pass ends between 5.7 and 6.7 seconds, after which the background goes too.
    step(5.7);
    EXPECT_TRUE(shown("image_notice_bg"));
    step(1);
    EXPECT_FALSE(shown("image_notice_bg"));
}

TEST(SingleTile, IsTheEleventhGameOrElseRummy) {
    std::vector<GameEntry> games(10);
    EXPECT_EQ(singleTileEntry(games), nullptr);
    games[3]._KindID = 57;
    EXPECT_EQ(singleTileEntry(games), &games[3]);
    // The eleventh entry now wins although rummy is still at index 3. Adding it may move the
    // vector's elements, so the expected pointer is taken afterwards.
    games.emplace_back();
    EXPECT_EQ(singleTileEntry(games), &games[10]);
}

TEST_F(PlazaTest, ATouchThatTravelsOver30PointsIsNoTap) {
    showPlaza();
    const Vec2 start{960, 500};
    drag(start, start + Vec2(31, 0));
    EXPECT_FALSE(shown(yl::PLAZA_ROOMLIST_LAYER));
    // Each axis is measured by itself: this touch travels about 42 points in a straight line but
    // only 30 along either axis, and still counts as a tap. 31 along one axis does not.
    drag(start, start + Vec2(30, -30));
    EXPECT_TRUE(shown(yl::PLAZA_ROOMLIST_LAYER));
}

TEST_F(PlazaTest, AfterALostGameTheFirstTapAsksForTheSeat) {
    showPlaza();
    player().lockKindId = 57;
    player().lockServerId = 3;
    // The recorder writes nCurGameKind into its text, so starting from 0 shows that the tap sets
    // the game before it asks for the seat.
    user().nCurGameKind = 0;
    user().bIsNeedConnect = true;
    press("57_icon");
    EXPECT_THAT(takeRequests(), ElementsAre("game 57 room 3"));
    EXPECT_FALSE(shown(yl::PLAZA_ROOMLIST_LAYER));

    // Room 0 means that there is no seat to return to. The flag is raised again so that only the
    // room differs, and the tap then opens the room list as usual.
    player().lockServerId = 0;
    user().bIsNeedConnect = true;
    press("57_icon");
    EXPECT_THAT(takeRequests(), IsEmpty());
    EXPECT_TRUE(shown(yl::PLAZA_ROOMLIST_LAYER));
}

TEST_F(PlazaTest, AGameWithoutAChoiceOfRoomsIsEnteredDirectlyIfTheBalanceAllows) {
    constexpr int crash = 66;
    showPlaza();
    // The only crash room is a copy of rummy's second. It is entered as level 2 although it stands
    // first in its list, so the level belongs to the room and not to its position.
    user().roomlist[crash] = {user().roomlist[57][1]};
    routeToGame(*host, crash, {});
    EXPECT_THAT(takeRequests(), ElementsAre("game 66 level 2"));

    user().setUserScore(1);
    routeToGame(*host, crash, {});
    step(0.5);
    press("LackGoldLayer/btn_sure");
    // The recorder also writes 0 when no price is passed.
    EXPECT_THAT(takeRequests(), ElementsAre("add cash 0"));
}

TEST_F(PlazaTest, AClaimsToastLeavesTheCoinsAmountInSightAtEveryShape) {
    // The shapes are 16:9, 4:3 and 20:9, since the toast and the amount may come closer together
    // as the proportions change.
    for (const Size window : {Size(1920, 1080), Size(1440, 1080), Size(2400, 1080)}) {
        host->removeAllChildren();
        stage().setWindowSize(window);
        showPlaza().popJinbiAnimaLayer(500);
        showToast(tr("receive success"), 2);
        step(0.5);
        const Rect plate = scene().childByName("toast_bg")->worldBox();
        const Rect amount = host->require("JinbiAnimaLayer/amount")->worldBox();
        EXPECT_FALSE(plate.intersects(amount)) << window.width << "x" << window.height;
        // The intersection equals the amount only if the amount lies wholly inside the visible
        // area.
        EXPECT_EQ(Rect({}, stage().visibleSize()).intersection(amount), amount) << window.width << "x" << window.height;
    }
}

class LoginChainTest : public PlazaTest {
protected:
    void SetUp() override {
        PlazaTest::SetUp();
        auto& type = user().tabServerAccountInfo;
        // Together with the bonus and the first charge below, these flags make every link of the
        // chain due, so each case only has to take away what it wants skipped.
        type.IsShowSign = type.VIPGiftRedPoint = 1;
        type.hasEmail = 2;
        type.AccountBonus = {{.GoldType = yl::BonusType::Bonus, .RewardCount = 500}};
        user().setFirstChargeData({.bVisible = true});
        // The host owns the listener, so it goes on recording after the plaza has been removed
        // from the host.
        host->own(listenClientNotify<PopLayerRequest>(
            [this](const PopLayerRequest& popup) { opened.push_back(popup.popLayer); }));
    }

    /// Closes each pop-up as it comes.
    void closeAll() {
        auto& chain = user().tLoginPopDialogCallback;
        while (!opened.empty() && chain.contains(opened.back())) {
            // The callback is copied before the call, because running it may change the map that
            // holds it. The loop ends when the last pop-up requested has no callback left.
            std::function(chain.at(opened.back()))();
        }
    }

    std::vector<POP_LAYER> opened;
};

TEST_F(LoginChainTest, RunsInOrderEvenAfterTheLayerHasGone) {
    ASSERT_TRUE(user().needTodayShowPop(POP_FIRST_CHARGE));
    const int budget = user().getTodayShowPop(POP_FIRST_CHARGE);
    showPlaza().StartGuider(false);
    EXPECT_THAT(opened, ElementsAre(POP_LAYER::SIGN));
    // The plaza goes while the sign-in is still open. The rest of the chain must therefore run
    // from user() alone, without touching the layer that started it.
    host->removeAllChildren();
    frame();
    closeAll();
    EXPECT_THAT(opened, ElementsAre(POP_LAYER::SIGN, POP_LAYER::SHOW_VIP_GIFT, POP_LAYER::SURPRISE, POP_LAYER::MAIL,
                                    POP_LAYER::BONUS_TRANSEER));
    // Showing the first charge offer once uses up one of its showings for the day.
    EXPECT_EQ(user().getTodayShowPop(POP_FIRST_CHARGE), budget - 1);
    EXPECT_THAT(user().tLoginPopDialogCallback, IsEmpty());
}

TEST_F(LoginChainTest, SkipsWhatIsAbsentSpentOrNotDueYet) {
    user().tabServerAccountInfo.VIPGiftRedPoint = 0;
    user().needTodayShowPop(POP_FIRST_CHARGE);
    user().setTodayShowPop(POP_FIRST_CHARGE, 0);
    // The bonus is put a minute into the future under a key that begins with the user's id, so it
    // is not due yet. The other two lines remove the VIP gift and the first charge offer.
    store().setInteger(fmt::format("{}nextGetBonusTime", player().userId), clock.now() + 60);
    showPlaza().StartGuider(false);
    closeAll();
    EXPECT_THAT(opened, ElementsAre(POP_LAYER::SIGN, POP_LAYER::MAIL));
}

TEST_F(LoginChainTest, ANewAccountGetsItsCoinsAndThenOnlyTheSignIn) {
    showPlaza().StartGuider(true);
    EXPECT_EQ(text("text_addnum"), "/1000.00");
    EXPECT_THAT(opened, IsEmpty());
    // The chain waits for the coins: nothing is requested until they are dismissed. Then only the
    // sign-in follows, although SetUp made the other pop-ups due as well, and cbRegister drops to
    // 0.
    press("JinbiAnimaLayer/mask");
    step(3);
    closeAll();
    EXPECT_THAT(opened, ElementsAre(POP_LAYER::SIGN));
    EXPECT_EQ(user().tabAccountInfo.cbRegister, 0);
}

TEST_F(LoginChainTest, ASeatedPlayerGetsNothing) {
    // A locked room means the player still has a seat, so the chain does not start even with
    // everything due.
    user().tabAccountInfo.dwLockServerID = 3;
    showPlaza().StartGuider(false);
    EXPECT_THAT(opened, IsEmpty());
}

} // namespace
} // namespace zandrel
