#include "account/GlobalUserItem.h"

#include "engine/io/Digest.h"
#include "engine/io/Json.h"
#include "engine/scene/Audio.h"
#include "foundation/Notify.h"
#include "foundation/Settings.h"
#include "platform/NativeFunctions.h"
#include "presentation/AudioSpeaker.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double day = 24 * 3600;

class GlobalUserItemTest : public RuntimeTest {
protected:
    GlobalUserItemTest() {
        installAudioSpeaker();
        me.tabAccountInfo.dwUserID = 1001;
    }

    void logOut() {
        me.reSetData();
        me.LoadData();
    }

    static Json json(std::string_view text) { return Json::parse(text).value(); }

    static std::vector<std::int64_t> prices(const PayPackages& packages) {
        std::vector<std::int64_t> list;
        std::ranges::transform(packages, std::back_inserter(list), &PayPackage::PayPrice);
        return list;
    }

    GlobalUserItem& me = user();
};

TEST_F(GlobalUserItemTest, ALogoutForgetsThePlayerButNotTheDeviceOrTheOffers) {
    me.applyUserInfo(json(R"({"withdrawMobile":"91","userTasks":[{"TaskStatus":1}]})"));
    me.applyUserInfo(json(R"({"withdrawMobile":"91"})"));
    ASSERT_TRUE(me.GetTaskIsShowRedPot());
    me.thirdPartyData.strBankPass = "secret";
    me.tabServerAccountInfo.Bonus = 5;
    me.setRechargeData(json(R"([{"PayIdentity":2,"PayPrice":100}])"));
    me.setLanguageEn(false);
    me.setMusicVolume(150);
    me.setEffectsVolume(-5);
    logOut();

    EXPECT_FALSE(me.tabAccountInfo.isLoggedIn());
    EXPECT_FALSE(me.GetTaskIsShowRedPot() || me.GetIsWithdrawBinding());
    EXPECT_THAT(me.thirdPartyData.strBankPass, IsEmpty());
    EXPECT_EQ(me.tabServerAccountInfo.Bonus, 5);
    EXPECT_THAT(prices(me.getWithDrawData()), ElementsAre(100));
    EXPECT_FALSE(preferences().bLanguageEn);
    EXPECT_TRUE(me.bVoiceAble);
    EXPECT_EQ(me.nMusic, 100);
    EXPECT_EQ(me.nSound, 0);
    EXPECT_EQ(Audio::getInstance().volume(AudioChannel::Effect), 0);
}

TEST_F(GlobalUserItemTest, TheReferralFiguresComeWithThePlayersRecordAndGoWithTheLogout) {
    me.applyUserInfo(json(R"({"spreadInfo":{"friendcount":"4","list":[
        {"ConfigID":"101","SpreadNum":3,"PresentDiamond":5,"Flag":true},{"SpreadNum":1,"PresentPropNum":2,"Flag":0}]}})"));
    me.applyUserInfo(json(R"({"withdrawMobile":"91"})"));
    const SpreadInfo& info = me.tabSpreadInfo;
    EXPECT_EQ(info.sharelink, std::nullopt);
    EXPECT_EQ(info.friendcount, 4);
    ASSERT_EQ(info.list.size(), 2U);
    EXPECT_EQ(info.list[0].ConfigID, 101);
    EXPECT_EQ(info.list[0].SpreadNum, 3);
    EXPECT_EQ(info.list[0].PresentDiamond, 5);
    EXPECT_EQ(info.list[0].PresentPropNum, std::nullopt);
    EXPECT_TRUE(info.list[0].Flag);
    EXPECT_EQ(info.list[1].ConfigID, std::nullopt);
    EXPECT_FALSE(info.list[1].Flag);

    me.applyUserInfo(json(R"({"spreadInfo":{"sharelink":"https://invite.example/1"}})"));
    EXPECT_EQ(me.tabSpreadInfo.sharelink, "https://invite.example/1");
    EXPECT_EQ(me.tabSpreadInfo.friendcount, 0);
    EXPECT_TRUE(me.tabSpreadInfo.list.empty());
    logOut();
    EXPECT_EQ(me.tabSpreadInfo.sharelink, std::nullopt);
}

TEST_F(GlobalUserItemTest, TheBalanceIsAlwaysAnnouncedButSetOnlyForAPlayer) {
    int announcements = 0;
    const auto listener = listenUserInfo(yl::VT_MSG_USERWEALTH, [&] { ++announcements; });
    me.setUserScore(900, 400);
    me.setUserScore(1000);
    EXPECT_EQ(me.tabAccountInfo.withdrawable(), 600);
    logOut();
    me.setUserScore(5);
    EXPECT_EQ(me.tabAccountInfo.lUserScore, 0);
    EXPECT_EQ(announcements, 3);
}

TEST_F(GlobalUserItemTest, DamagedCredentialsSwitchTheAutomaticLoginOff) {
    me.bAutoLogon = me.bSavePassword = true;
    me.szSaveAccount = "919876543210";
    me.szSavePassword = "secret";
    me.onSaveAccountConfig();
    logOut();
    EXPECT_TRUE(me.bAutoLogon);
    EXPECT_EQ(me.szSavePassword, "secret");

    for (const std::string& damaged : {md5Hex(""), md5Hex("secret") + "secreT", std::string("short")}) {
        native::saveByEncrypt("user_gameconfig.plist", "code_2", damaged);
        logOut();
        EXPECT_EQ(me.szSaveAccount, "919876543210");
        EXPECT_THAT(me.szSavePassword, IsEmpty());
        EXPECT_FALSE(me.bAutoLogon);
    }
}

TEST_F(GlobalUserItemTest, AThirdPartyIdentityComesBackOnlyWhole) {
    me.bAutoLogon = true;
    me.thirdPartyData = {"id", "आशा", 0, "https://example.invalid/face", 1};
    me.onSaveThirdPartyConfig();
    logOut();
    EXPECT_TRUE(me.bAutoLogon);
    EXPECT_EQ(me.thirdPartyData.szNick, "आशा");
    EXPECT_EQ(me.thirdPartyData.cbGender, 0);

    native::saveByEncrypt("user_gameconfig.plist", "code_12", "1x");
    logOut();
    EXPECT_FALSE(me.bAutoLogon);
    EXPECT_THAT(me.thirdPartyData.szAccount, IsEmpty());
}

TEST_F(GlobalUserItemTest, ThePreferredRoomFollowsTheBalanceButClimbsOnlySoFar) {
    me.nCurGameKind = 57;
    for (std::uint16_t level = 1; level <= 4; ++level) {
        me.roomlist[57].push_back({{.wServerType = yl::GAME_GENRE_GOLD,
                                    .wServerLevel = level,
                                    .lEnterScore = level * 100,
                                    .lMaxTableScore = level * 150}});
    }
    const struct {
        int current;
        Money balance;
        int level;
    } cases[] = {{1, 50, 1}, {1, 300, 3}, {1, 450, 3}, {1, 451, 4}, {4, 199, 1}, {9, 400, 4}};
    for (const auto& each : cases) {
        me.nCurRoomLevel = each.current;
        me.tabAccountInfo.lUserScore = each.balance;
        EXPECT_EQ(me.GetPreferredServerLevel({}, 2), each.level) << each.current << " with " << each.balance;
    }
    EXPECT_FALSE(me.GetPreferredServerLevel(58));

    me.roomlist[57][0].wServerType = yl::GAME_GENRE_PERSONAL;
    me.roomlist[57][1].wServerType = yl::GAME_GENRE_SCORE;
    EXPECT_FALSE(me.GetGameRoomInfo(1) || me.GetGameRoomInfo(2));
    EXPECT_TRUE(me.GetGameRoomInfo(3));
    EXPECT_EQ(me.GetGameRoomCount(), 3);
}

TEST_F(GlobalUserItemTest, SignaturesUseTheLocalTimeAndTheKey) {
    settings().webSignKey = "key";
    EXPECT_EQ(me.urlUnLoginSignParam(), "time=20250310120000&sign=" + md5Hex("key20250310120000"));
    EXPECT_EQ(me.useridSign(7).sign, md5Hex("7key20250310120000"));
    me.tabAccountInfo.szDynamicPass = "a&b";
    EXPECT_EQ(me.urlUserIdSignParam(), "userid=1001&dypass=a%26b");
}

TEST_F(GlobalUserItemTest, BudgetsBelongToAUserAndRefillOnTheNextLocalDay) {
    EXPECT_TRUE(me.needTodayShowPop(POP_FIRST_CHARGE));
    EXPECT_EQ(me.getTodayShowPop(POP_FIRST_CHARGE), 100);
    me.setTodayShowPop(POP_FIRST_CHARGE, 0);
    me.setTodayPay();
    int bindingShows = 0;
    for (; me.needTodayShowBindingLayer() && bindingShows < 10; ++bindingShows) {
        me.subTodayShowBindingLayerCount();
    }
    EXPECT_EQ(bindingShows, 4);
    me.tabAccountInfo.bRechargeFlag = true;

    clock.advance(day / 2 - 1);
    EXPECT_FALSE(me.needTodayShowPop(POP_FIRST_CHARGE) || me.isFirstPay());
    me.tabAccountInfo.dwUserID = 1002;
    EXPECT_TRUE(me.isFirstPay());
    me.tabAccountInfo.dwUserID = 1001;

    clock.advance(1);
    EXPECT_TRUE(me.needTodayShowPop(POP_FIRST_CHARGE) && me.isFirstPay() && me.needTodayShowBindingLayer());
    EXPECT_EQ(me.getTodayShowPop(POP_FIRST_CHARGE), 3);
    EXPECT_EQ(me.getTodayShowPop(POP_BANKRUPTCY), 5);
}

TEST_F(GlobalUserItemTest, CountersAndIntervalsLimitShows) {
    me.tabSystemConfig.ADShowTimes = 2;
    for (const bool atLimit : {false, true, false}) {
        me.setTodayShowAD();
        EXPECT_EQ(me.isMaxShowAD(), atLimit);
    }
    EXPECT_TRUE(me.PopInterval("Tip", 2, 3601));
    clock.advance(3600);
    EXPECT_TRUE(me.isHourShowAD());
    EXPECT_FALSE(me.PopInterval("Tip", 2, 3601));
    clock.advance(1);
    EXPECT_FALSE(me.isHourShowAD());
    EXPECT_TRUE(me.PopInterval("Tip", 2, 3601));

    me.tabServerAccountInfo.PayTotalMoney = 999'99;
    EXPECT_FALSE(me.isPopTGLink());
    me.tabServerAccountInfo.PayTotalMoney = 1000'00;
    for (const bool shown : {true, true, true, false}) {
        EXPECT_EQ(me.isPopTGLink(), shown);
    }
    clock.advance(day);
    EXPECT_TRUE(me.isPopTGLink());
}

TEST_F(GlobalUserItemTest, PackagesAreSortedByKindAndFilteredForThePlayer) {
    me.setRechargeData(json(R"([{"PayIdentity":0,"SortID":3,"PayPrice":500}, {"PayIdentity":7,"SortID":2,"PayPrice":2},
        {"PayIdentity":0,"SortID":1,"PayPrice":100}, {"PayIdentity":"0","SortID":"2","PayPrice":"200"},
        {"PayIdentity":7,"SortID":1,"PayPrice":1}, {"PayIdentity":5,"PayPrice":5}, {"PayPrice":6}, 7])"));
    me.setRechargeData(Json());
    EXPECT_THAT(prices(me.getRechargeData()), ElementsAre(100, 500));
    me.tabServerAccountInfo.PayTotalMoney = 1;
    EXPECT_THAT(prices(me.getRechargeData()), ElementsAre(200, 500));
    EXPECT_THAT(prices(me.getVIPpayData()), ElementsAre(2, 1));
}

TEST_F(GlobalUserItemTest, TheVipLevelAndItsLimitsFollowTheTotalPaid) {
    EXPECT_EQ(me.getWithdrawMaxTimesAndAmout().times, 0);
    me.tabAccountInfo.configs.VIP2Config = {{1, 100, 500, 3}, {2, 500, 1000, 4}, {9, 1000, {}, 5}};
    const struct {
        Money paid;
        int level;
        int times;
    } cases[] = {{99'99, 0, 3}, {100'00, 1, 3}, {499'99, 1, 3}, {500'00, 2, 4}, {5000'00, 9, 5}};
    for (const auto& each : cases) {
        me.tabServerAccountInfo.PayTotalMoney = each.paid;
        EXPECT_EQ(me.getVipLv(), each.level) << each.paid;
        EXPECT_EQ(me.getWithdrawMaxTimesAndAmout().times, each.times) << each.paid;
    }
}

TEST_F(GlobalUserItemTest, HintsAndGuidesAreForPlayersWhoNeedThem) {
    me.setUserScore(70'00, 10'00);
    EXPECT_TRUE(me.GetIsShowWithDrawTip().show);
    EXPECT_THAT(me.GetIsShowWithDrawTip().text, HasSubstr("₹40.0 "));
    me.setUserScore(69'99);
    EXPECT_FALSE(me.GetIsShowWithDrawTip().show);
    me.setUserScore(500'00);
    me.WitdrawCount = 1;
    EXPECT_FALSE(me.GetIsShowWithDrawTip().show);

    me.tabUserTasks = {{.TaskId = 4, .TaskType = UserTask::watchType}};
    EXPECT_FALSE(me.GetGuidToWatch(58));
    me.setUserScore(0, 0);
    EXPECT_EQ(me.GetGuidToWatch(58), 4);
    EXPECT_FALSE(me.GetGuidToWatch(60));
    me.tabServerAccountInfo.PayTotalMoney = 1;
    EXPECT_FALSE(me.isBankruptcy());

    me.tabServiceCache = "12;9100;fb;1;";
    EXPECT_FALSE(me.getServiceTab());
    me.tabServiceCache += ";";
    EXPECT_EQ(me.getServiceTab().value().whatapp, "9100");
}

} // namespace
} // namespace zandrel
