/*
 * Opens the cash pop-ups in a scene and checks what they show, when they may close and what they
 * set going afterwards. The show helper adds a layer and hands back a weak handle, which turns
 * empty once the layer is gone. Most pop-ups here belong to a chain, where closing one calls the
 * callback stored for it. Tests set up the account, the server's catalogue or the store before
 * showing a layer, then press its buttons and step the time.
 */
#include "account/QueryQueueFrame.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Bars.h"
#include "features/cash/AddMoneyLayer.h"
#include "features/cash/BankruptcyLayer.h"
#include "features/cash/BankruptcyLotteryLayer.h"
#include "features/cash/BonusTranseer.h"
#include "features/cash/DepositHelp.h"
#include "features/cash/FirstChargeLayer.h"
#include "features/cash/VIPGiftLayer.h"
#include "features/cash/VIPLayer.h"
#include "foundation/PopupIds.h"
#include "table/BackFromGame.h"
#include "tests/features/cash/CashTest.h"
#include "ui/LinkDialog.h"

namespace zandrel {
namespace {

using yl::POP_LAYER;

class CashPopupsTest : public CashTest {
protected:
    template <typename Layer, typename... Param>
    Weak<Layer> show(Param... param) {
        Weak<Layer> layer = scene().add<Layer>(nullptr, param..., 1);
        // A layer may close itself during this frame, so the returned handle can already be empty.
        frame();
        return layer;
    }

    void countChainAfter(POP_LAYER popup) {
        // Stands in for the next link of the chain, so chainSteps tells how often a pop-up passed
        // control on.
        user().tLoginPopDialogCallback[popup] = [this] { ++chainSteps; };
    }
    // These helpers search the whole scene, not one layer.
    static std::string textOf(std::string_view path) { return scene().require<Label>(path)->text(); }
    static bool isShown(std::string_view path) { return scene().require(path)->isShown(); }
    void press(std::string_view path) { tap(*scene().require(path)); }

    int chainSteps = 0;
};

TEST_F(CashPopupsTest, APriceBeyondTheEighthButtonChoosesNothing) {
    // Nine prices for eight buttons: the preferred price of 9 is in the catalogue but has no
    // button, so the amount stays at 0.
    server.run(R"(catalog payconfig [{"PayIdentity":0,"PayPrice":1},{"PayIdentity":0,"PayPrice":2},)"
               R"({"PayIdentity":0,"PayPrice":3,"Score":300},{"PayIdentity":0,"PayPrice":4},)"
               R"({"PayIdentity":0,"PayPrice":5},{"PayIdentity":0,"PayPrice":6},{"PayIdentity":0,"PayPrice":7},)"
               R"({"PayIdentity":0,"PayPrice":8},{"PayIdentity":0,"PayPrice":9,"Score":900}])");
    LoginDataManager::getInstance().refreshShopConfig();
    exchange();
    const auto shop = show<AddMoneyLayer>(AddMoneyParam{.preferedPrice = 9, .gameFastEntry = true, .brokenTag = true});
    EXPECT_EQ(textOf("text_cash"), "₹0");
    shop->setAmount(3);
    EXPECT_EQ(textOf("text_cash"), "₹3");

    int closings = 0;
    const auto listener = listenUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE, [&closings] { ++closings; });
    press("btn_exit");
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(shop);
}

TEST_F(CashPopupsTest, TheDepositDialogsKeepTheirPauses) {
    EXPECT_TRUE(cash::createRechargeTip());
    clock.advance(180);
    EXPECT_FALSE(cash::createRechargeTip());

    // The prompt is refused with none, one and two orders on record. After the loop there are
    // three.
    for (int order = 0; order < 3; ++order) {
        EXPECT_FALSE(cash::createContactPrompt());
        ExternalFun::insertLocalOrder({.createTime = clock.now()});
    }
    // A pause of exactly 1800 since the last deposit is still too short; 1801 is enough.
    store().setInteger(lastDepositTimeKey, clock.now() - 1800);
    EXPECT_FALSE(cash::createContactPrompt());
    clock.advance(1);
    EXPECT_TRUE(cash::createContactPrompt());
}

TEST_F(CashPopupsTest, TheGiftHidesAMissingPackAndFollowsUpOnce) {
    server.run(R"(catalog bankruptcy.goods [{"PayPrice": 100}])");
    countChainAfter(POP_LAYER::BANKRUPTCY);
    int followUps = 0;
    const auto gift = show<BankruptcyLayer>(AfterCloseParam{[&followUps] { ++followUps; }});
    // The goods come from the server, so the layer needs some frames before it can show them.
    ASSERT_TRUE(stepUntil([] { return isShown("pay_item100"); }));
    EXPECT_FALSE(isShown("pay_item500"));

    // Closing during the opening does not take effect at once. However often it is asked for, the
    // follow-up and the chain must run once.
    gift->animationRemove();
    ASSERT_TRUE(gift) << "it is still opening";
    gift->animationRemove();
    step(1);
    EXPECT_FALSE(gift);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(chainSteps, 1);
}

TEST_F(CashPopupsTest, AnOfferWithNothingToShowLetsTheChainGoOn) {
    server.run("catalog bankruptcy.goods []");
    user().tabAccountInfo.configs.VIP2Config.clear();
    countChainAfter(POP_LAYER::BANKRUPTCY);
    countChainAfter(POP_LAYER::SHOW_VIP_GIFT);
    const auto gift = show<BankruptcyLayer>(AfterCloseParam{});
    const auto vip = show<VIPGiftLayer>();
    exchange();
    EXPECT_FALSE(gift);
    EXPECT_FALSE(vip);
    // Both layers close by themselves, and each must still pass the chain on, or the pop-ups after
    // it would never come.
    EXPECT_EQ(chainSteps, 2);
    EXPECT_FALSE(user().bIsOpenVipGift);
}

TEST_F(CashPopupsTest, TheWheelStopsWithThePaidSectorUnderThePointer) {
    show<BankruptcyLotteryLayer>(BankruptcyLotteryOffer{-5000, 150, {10, 8, 5, 3}});
    // The same wheel spins four times, so each spin after the first starts from where the last one
    // stopped.
    for (const int multiplier : {10, 8, 5, 3}) {
        // The prize is the loss of 5000 times the multiplier, so 40000 has to stop at x8.
        sendClientNotify(notice::BankruptcyLottery{.score = 5000 * multiplier});
        step(7.2);
        const Vec2 reach = scene().require(fmt::format("X{}", multiplier))->worldPosition() -
                           scene().require("Lottery")->worldPosition();
        // The sector's middle must lie within 45 degrees of straight up from the centre of the
        // wheel, where the pointer is.
        EXPECT_GT(reach.y, std::abs(reach.x)) << multiplier;
        EXPECT_TRUE(isShown(fmt::format("frameX{}", multiplier)));
        EXPECT_EQ(textOf("spintext"), fmt::format("x{}", multiplier));
    }
}

TEST_F(CashPopupsTest, TheWheelWaitsUntilNothingCoversItToSpin) {
    show<BankruptcyLotteryLayer>(BankruptcyLotteryOffer{-5000, 150, {10, 8, 5, 3}});
    // As the desktop offers the pay page's link when no browser opened it.
    const Weak<LinkDialog> dialog =
        scene().add<LinkDialog>("http://127.0.0.1/pay", [](const std::string&) { return true; });
    frame();
    sendClientNotify(notice::BankruptcyLottery{.score = 5000 * 5});
    // Longer than a whole spin takes, so a wheel that turned behind the dialog would have shown
    // its result by now.
    step(8);
    EXPECT_EQ(scene().require("Lottery")->rotation(), 135);
    EXPECT_FALSE(isShown("frameX5"));
    EXPECT_EQ(textOf("spintext"), "x？");

    dialog->dismiss();
    step(1);
    EXPECT_NE(scene().require("Lottery")->rotation(), 135) << "it turns in sight";
    EXPECT_EQ(textOf("spintext"), "x？");
    step(7);
    EXPECT_TRUE(isShown("frameX5"));
    EXPECT_EQ(textOf("spintext"), "x5");
}

TEST_F(CashPopupsTest, TheWheelMarksTheDayOnlyWhenTickedAndLeadsBackToItsGame) {
    std::vector<int> kinds;
    const auto listener = listenClientNotify<notice::EnterGame>(
        [&kinds](const notice::EnterGame& game) { kinds.push_back(game.nKindID); });
    // The unticked round has to come first, because the mark set by the ticked one remains.
    for (const bool ticked : {false, true}) {
        const auto wheel = show<BankruptcyLotteryLayer>(BankruptcyLotteryOffer{-5000, 150, {10, 8, 5, 3}, 0, 57});
        if (ticked) {
            press("Button_3");
        }
        press("btn_close");
        EXPECT_FALSE(wheel);
        // Closing with the tick set uses up the day's first pay; without it the flag stays.
        EXPECT_EQ(user().isFirstPay(), !ticked) << ticked;
    }
    EXPECT_THAT(kinds, testing::ElementsAre(57, 57));

    // The back key only removes it.
    const auto wheel = show<BankruptcyLotteryLayer>(BankruptcyLotteryOffer{-5000, 150, {10, 8, 5, 3}, 0, 57});
    wheel->animationRemove();
    EXPECT_FALSE(wheel);
    // Still the two entries from the close button: this way out sends no request to enter the
    // game.
    EXPECT_THAT(kinds, testing::SizeIs(2));
}

TEST_F(CashPopupsTest, TheWalletCollectsOnlyAfterItsCountdown) {
    user().tabServerAccountInfo.AccountBonus = {{.BonusID = 1, .GoldType = 40, .RewardCount = 500}};
    // The bonus is due in 3, so the press after one step of 1 must do nothing.
    store().setInteger(nextBonusTimeKey(), clock.now() + 3);
    countChainAfter(POP_LAYER::BONUS_TRANSEER);
    const auto wallet = show<BonusTranseer>();
    EXPECT_EQ(textOf("time"), "00:00:03");
    step(1);
    press("btn_collect");
    ASSERT_TRUE(wallet);

    step(3.2);
    press("btn_collect");
    EXPECT_FALSE(wallet);
    // Collecting starts the next wait of 9000. The tolerance of 1 allows for the clock moving on
    // meanwhile.
    EXPECT_NEAR(store().getInteger(nextBonusTimeKey()) - clock.now(), 9000, 1);
    EXPECT_EQ(chainSteps, 1);
}

TEST_F(CashPopupsTest, AFirstChargeWithdrawnDuringTheOpeningCloses) {
    user().setFirstChargeData({.bVisible = true});
    // The first charge pack continues the chain under the entry for SURPRISE.
    countChainAfter(POP_LAYER::SURPRISE);
    const auto pack = show<FirstChargeLayer>();
    user().setFirstChargeData({});
    // The changed data alone is not announced, so this message makes the open layer look at it
    // again.
    sendUserInfo(yl::VT_MSG_REFRESHBTN);
    step(1);
    EXPECT_FALSE(pack);
    EXPECT_EQ(chainSteps, 1);
}

TEST_F(CashPopupsTest, AFirstChargeTierWithoutAPackageIsNotOffered) {
    // With one package left, the second tier has nothing to sell. The buy button stays hidden
    // until a tier is chosen.
    user().getFristpayData().resize(1);
    user().setFirstChargeData({.bVisible = true});
    show<FirstChargeLayer>();
    step(1);
    EXPECT_FALSE(isShown("get_btn_2"));
    EXPECT_FALSE(isShown("btn_buy"));
    press("get_btn_1/btn");
    EXPECT_TRUE(isShown("btn_buy"));

    // An unusual cbType must not keep the layer from opening.
    user().setFirstChargeData({.bVisible = true, .cbType = 200});
    EXPECT_TRUE(show<FirstChargeLayer>());
}

TEST_F(CashPopupsTest, AVipLevelThatNeedsNoDepositHasAFullBar) {
    user().tabAccountInfo.configs.VIP2Config = {{.VIPLevel = 7}};
    show<VIPGiftLayer>();
    // Only the level is set, and the bar must read full instead of as a share of a deposit.
    EXPECT_EQ(scene().require<LoadingBar>("LoadingBar_Vip")->percent(), 100);
    EXPECT_EQ(textOf("BMf_VipLevel"), "1");
}

TEST_F(CashPopupsTest, VipCardsBeyondTheLayoutOrThePackagesAreNotSold) {
    // One package against four bonus entries: the first card can be bought, the second has no
    // package and cannot.
    user().setRechargeData(Json::parse(R"([{"PayIdentity": 7, "PayPrice": 200, "Score": 20000}])").value());
    user().tabServerAccountInfo.VIPBonusConfig = {{1}, {2}, {3}, {4}};
    const auto cards = show<VIPLayer>(GuideParam{});
    EXPECT_TRUE(isShown("Image_vip_1/btnPay"));
    EXPECT_FALSE(isShown("Image_vip_2/btnPay"));

    user().tabServerAccountInfo.VIPDay = 3;
    // The bonus names entry 4, so it must not make the third card collectable.
    user().tabServerAccountInfo.AccountBonus = {{.GoldType = 36, .ConfigID = 4}};
    cards->setBrokenFastPay(300);
    exchange();
    EXPECT_FALSE(scene().require<Widget>("Image_vip_3/btnCollect")->isEnabled());
    EXPECT_EQ(cards->packages().front().PresentScore, 2000);
}

TEST_F(CashPopupsTest, VipCardsClosedWhileOpeningFollowUpOnce) {
    std::vector<POP_LAYER> requests;
    const auto listener =
        listenClientNotify<PopLayerRequest>([&](const PopLayerRequest& popup) { requests.push_back(popup.popLayer); });
    const auto cards = show<VIPLayer>(GuideParam{yl::Guid_Type::Logon});
    // Both presses fall into the opening. The layer closes once that is over, and only one request
    // for the next pop-up may go out.
    press("btn_close");
    press("btn_close");
    ASSERT_TRUE(cards) << "it is still opening";
    step(1);
    EXPECT_FALSE(cards);
    EXPECT_THAT(requests, testing::ElementsAre(POP_LAYER::ACIVITY));
}

} // namespace
} // namespace zandrel
