#include "account/LoginDataManager.h"
#include "account/PrivateRoomLists.h"
#include "engine/io/Digest.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Preferences.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/ExtensionBlock.h"
#include "sandbox/login/OneTimeCodes.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* phone = "919876543210";
constexpr int rummy = 57;

class LogonFrameTest : public LoginTest {
protected:
    /// A login that the test answers itself.
    void startSilentLogon() {
        server.run("silent SUB_MB_LOGON_VISITOR");
        logon->onLogonByVisitor("password");
        exchange();
    }

    static OutPutStream logonReply() {
        return makePacket(MDM_MB_LOGON, SUB_MB_LOGON_SUCCESS,
                          CMD_MB_LogonSuccess{.dwUserID = 7, .dwLockKindID = rummy});
    }

    Watched<LogonFrame> logon = open<LogonFrame>();
};

TEST_F(LogonFrameTest, AGuestLoginFillsTheUserRecord) {
    store().setInteger(spreaderIdKey, 4242);
    server.run("split login 5");
    logon->onLogonByVisitor("password");
    ASSERT_EQ(codeOf(next(logon)), SUB_MB_LIST_FINISH);

    EXPECT_EQ(server.journal().count("SUB_MB_LOGON_VISITOR wModuleID:65535 dwPlazaVersion:101122049 dwSpreaderID:4242"),
              1U);
    const AccountInfo& account = user().tabAccountInfo;
    EXPECT_EQ(account.dwUserID, player().userId);
    EXPECT_EQ(account.szDynamicPass, player().dynamicPass);
    EXPECT_EQ(account.lUserScore, player().score);
    EXPECT_EQ(store().getInteger(lastUserIdKey), player().userId);
    EXPECT_EQ(user().szMachine, player().machineId);
    EXPECT_THAT(account.configs.arrDay, SizeIs(7));
    ASSERT_THAT(account.configs.VIP2Config, ::testing::Not(IsEmpty()));
    EXPECT_FALSE(account.configs.VIP2Config.back().MaxAddCash);
    EXPECT_GT(user().GetRoomCount(rummy), 0);
    EXPECT_EQ(user().gamelist.at(0)._Module, "rummy/");
    EXPECT_EQ(user().tabPropertyItem.at(0).dwPropID, yl::LARGE_TRUMPET);
}

TEST_F(LogonFrameTest, APhoneNeedsItsCodeOnceAndKeepsItsSecretOutOfThePlainStore) {
    logon->onLogonByAccount(phone, "unsent", server.get<sandbox::OneTimeCodes>().issue(phone));
    ASSERT_EQ(codeOf(next(logon)), SUB_MB_LIST_FINISH);
    const auto secret = SavedLogin::phoneSecret(phone);
    ASSERT_TRUE(secret);
    EXPECT_TRUE(player().state["login"]["phoneDigests"].has(md5HexUpper(*secret)));
    EXPECT_FALSE(store().has(phone));

    user().reSetData();
    logon->onLogonByAccount(phone, "", "");
    ASSERT_EQ(codeOf(next(logon)), SUB_MB_LIST_FINISH);
    EXPECT_EQ(user().tabAccountInfo.szRegisterMobile, phone);

    logon->onLogonByAccount("910000000000", "", "");
    EXPECT_EQ(codeOf(next(logon)), SESSION_CB_FAILED);
    EXPECT_NE(SavedLogin::phoneSecret("910000000000"), secret);
}

TEST_F(LogonFrameTest, AThirdPartyLoginTakesTheIdentitysName) {
    logon->onLoginByThirdParty("fb-1", "आशा", 1, 1, "https://example.invalid/face.png");
    ASSERT_EQ(codeOf(next(logon)), SUB_MB_LIST_FINISH);
    EXPECT_EQ(user().tabAccountInfo.szNickName, "आशा");
    EXPECT_EQ(user().tabAccountInfo.cbLogonMode, yl::enLogonMode_facebook);
    EXPECT_EQ(user().bVistor, false);
}

TEST_F(LogonFrameTest, ARefusalOrAnUpdateNoticeClosesTheLinkAndLeavesTheRecordAlone) {
    server.run(R"(once answer SUB_MB_LOGON_VISITOR SUB_MB_LOGON_FAILURE {"lResultCode":10,"szDescribeString":"Bind"})");
    logon->onLogonByVisitor("password");
    exchange();
    EXPECT_THAT(logon.takeCodes(), ElementsAre(LogonFrame::CB_MUST_BIND, SESSION_CB_FAILED));
    EXPECT_TRUE(SavedLogin::getBindingAccount());
    EXPECT_FALSE(logon->isSocketServer());

    server.run("once answer SUB_MB_LOGON_VISITOR SUB_MB_UPDATE_NOTIFY");
    logon->onLogonByVisitor("password");
    EXPECT_EQ(nextAs<SessionFailed>(logon).text, tr("game_info_tip2"));
    EXPECT_FALSE(user().tabAccountInfo.isLoggedIn());
}

TEST_F(LogonFrameTest, ExtensionBlocksAreReadToTheLastShortOne) {
    startSilentLogon();
    OutPutStream reply = logonReply();
    pushTextBlock(reply, 999, "skipped", 8);
    reply.pushword(3); // Wrong, and not believed.
    reply.pushword(DTP_GP_MEMBER_INFO);
    write_netdata(reply, tagMemberInfo{.cbMemberOrder = 4});
    pushTextBlock(reply, DTP_GP_UNDER_WRITE, "Hello", 6);
    pushTextBlock(reply, DTP_GP_UI_SPREADER, "9", 1);
    receive(reply);

    EXPECT_EQ(user().tabPlusInfo.cbMemberOrder, 4);
    EXPECT_EQ(user().tabPlusInfo.szSign, "Hello");
    EXPECT_EQ(user().tabPlusInfo.szSpreaderAccount, "9");
    EXPECT_EQ(user().nCurGameKind, rummy);
    EXPECT_THAT(logon.takeCodes(), IsEmpty());
}

/// What the lists tell the private rooms.
struct HeardLists final : PrivateRoomLists {
    void forgetPrivateGames() override { privateRooms.clear(); }
    void notePrivateRoom(const tagGameServer& room) override { privateRooms.push_back(room.wServerID); }
    void storeRoomList(int kindId, const std::vector<GameRoom>& rooms) override { lists[kindId] = rooms; }

    std::vector<int> privateRooms;
    RoomList lists;
};

TEST_F(LogonFrameTest, ListsAreSortedAndDamagedOnesStoreNothing) {
    const auto heard = std::make_shared<HeardLists>();
    heard->privateRooms = {99}; // Of an earlier login.
    runtime().install<PrivateRoomLists>(heard);
    startSilentLogon();
    receive(logonReply());
    const tagGameServer late{.wKindID = rummy, .wSortID = 9, .wServerID = 1};
    const tagGameServer early{.wKindID = rummy, .wSortID = 2, .wServerID = 2, .wServerType = yl::GAME_GENRE_PERSONAL};
    receive(makePacket(MDM_MB_SERVER_LIST, SUB_MB_LIST_SERVER, late, early));
    receive(makePacket(MDM_MB_SERVER_LIST, SUB_MB_LIST_SERVER, late, std::uint8_t{0}));
    receive(makePacket(MDM_MB_SERVER_LIST, SUB_MB_LIST_GAME_ITEM, tagGameItem{rummy, 1, "Old"},
                       tagGameItem{rummy, 1, "Cards.Rummy"}));
    receive(makePacket(MDM_MB_SERVER_LIST, SUB_MB_LIST_CONFIG, std::uint8_t{'{'}));
    EXPECT_THAT(takeErrors(), SizeIs(1));
    receive(OutPutStream(MDM_MB_SERVER_LIST, SUB_MB_LIST_FINISH));

    EXPECT_THAT(logon.takeCodes(), ElementsAre(SUB_MB_LIST_FINISH));
    const auto rooms = user().roomsOf(rummy);
    ASSERT_EQ(rooms.size(), 2U);
    EXPECT_EQ(rooms[0].wServerID, 2);
    EXPECT_EQ(user().normalRoomIndex(rummy), 2);
    EXPECT_THAT(heard->privateRooms, ElementsAre(2));
    ASSERT_THAT(heard->lists[rummy], SizeIs(2));
    EXPECT_EQ(heard->lists[rummy][0].wServerID, 2);
    EXPECT_EQ(heard->lists[rummy][1]._nRoomIndex, 2);
    ASSERT_THAT(user().gamelist, SizeIs(1));
    EXPECT_EQ(user().gamelist[0]._Module, "cards/rummy/");
    EXPECT_EQ(user().gamelist[0]._Type, "cards");
}

TEST_F(LogonFrameTest, OnlineCountsStopAtTheBodysEndAndTheLockedRoomIsFound) {
    logIn();
    server.run(R"(reply SUB_MB_KIND_ONLINE {"wCount":60000,"OnlineInfo":[{"dwOnlineCount":5,"dwAndroidCount":2}]})");
    logon->onGetOnline(rummy);
    ASSERT_EQ(codeOf(next(logon)), SUB_MB_SERVER_ONLINE);
    ASSERT_THAT(logon->onlineInfo(), SizeIs(1));
    EXPECT_EQ(logon->onlineInfo()[0].dwShowOnlineCount, 7U);

    player().lockServerId = 3;
    logon->onGetOffLineInfo();
    ASSERT_EQ(codeOf(next(logon)), LogonFrame::CB_OFFLINE_INFO);
    EXPECT_EQ(user().tabAccountInfo.dwLockServerID, 3U);
    EXPECT_EQ(user().m_enterServerInfo.value().wServerID, 3);
}

using LoginDataTest = LoginTest;

TEST_F(LoginDataTest, TheFetchStoresEverythingAndTheRefreshOnlyThePackages) {
    int successes = 0;
    server.run(R"(reply getmobilelogindata {"data":{"systemConfig":{"kefu":"a;b","ADShowTimes":null}}})");
    LoginDataManager::getInstance().getLoginData(scene(), [&] { ++successes; });
    ASSERT_TRUE(stepUntil([&] { return successes == 1; }));
    EXPECT_EQ(user().tabServiceCache, "a;b");
    EXPECT_FALSE(user().tabSystemConfig.ADShowTimes);
    EXPECT_THAT(user().getWithDrawData(), ::testing::Not(IsEmpty()));

    bool refreshed = false;
    const auto listener = listenUserInfo(yl::VT_MSG_REFRESHBTN, [&] { refreshed = true; });
    store().setInteger(lastUserIdKey, 77);
    server.run(R"(answer getmobilelogindata 200 {"code":1,"data":{"systemConfig":{"kefu":"new"},"payconfig":[]}})");
    LoginDataManager::getInstance().refreshShopConfig();
    ASSERT_TRUE(stepUntil([&] { return refreshed; }));
    EXPECT_EQ(server.journal().count("getmobilelogindata userid=77"), 1U);
    EXPECT_EQ(user().tabServiceCache, "a;b");
    EXPECT_THAT(user().getWithDrawData(), IsEmpty());
}

TEST_F(LoginDataTest, AFailedFetchOnlyShowsTheSameToastInEitherLanguage) {
    for (const bool english : {true, false}) {
        preferences().bLanguageEn = english;
        server.run("answer getmobilelogindata 500");
        LoginDataManager::getInstance().getLoginData(scene(), [] { FAIL(); });
        ASSERT_TRUE(stepUntil([] { return scene().childByName("toast_bg") != nullptr; }));
        EXPECT_EQ(scene().require<Label>("toast_bg/toast_lab")->text(), "network request failed!") << english;
        step(2);
    }
}

} // namespace
} // namespace zandrel
