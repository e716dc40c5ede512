/*
 * Tests the private-room manager in two ways. PriRoomTest hands it replies directly, through hear
 * for the login server and tableSays for the table, with fakes in place of lobby, view, dialogs
 * and game session that note what is asked of them. PriRoomServerTest instead sends real requests
 * to the sandbox server and steps until the answer shows. The manager is a single shared object,
 * so the set-up connects it to the fakes and the tear-down releases them. Many replies count only
 * while a matching request is open, which is why tests ask before they answer.
 */
#include "table/privateroom/PriRoom.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/private/PrivateRooms.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

// Main command that hear puts on the login server's replies.
constexpr std::uint16_t login = MDM_MB_PERSONAL_SERVICE;
// Main command that tableSays puts on the table's messages.
constexpr std::uint16_t table = MDM_GR_PERSONAL_TABLE;

/// A game session with a table of its own and a record of what was asked of it.
class FakeTable final : public Session, public PriGameTable {
public:
    using Session::Session;

    [[nodiscard]] bool tableLinkUp() const override { return up; }
    bool sendTablePacket(const OutPutStream& packet) override {
        // The packet's 8 header bytes are taken off, so the last number is the size of the body
        // alone.
        calls.push_back(fmt::format("send {}/{} {}", packet.getmain(), packet.getsub(), packet.build().size() - 8));
        return true;
    }
    void closeTableLink() override {
        // The link stays down afterwards, so a test that goes on sending must set up to true
        // again.
        up = false;
        calls.emplace_back("close");
    }
    [[nodiscard]] std::uint16_t tableChairCount() const override { return chairs; }
    void setTableChairCount(std::uint16_t count) override { chairs = count; }
    [[nodiscard]] std::uint16_t ownTableId() const override { return 3; }
    [[nodiscard]] std::uint16_t ownChairId() const override { return 1; }
    // Points into me, so the result is valid until a test assigns or clears that member.
    [[nodiscard]] const tagMobileUserInfoHead* ownUser() const override { return me ? &*me : nullptr; }
    // The table number is ignored: a chair counts as taken when it is in the set, and its user is
    // a blank record.
    [[nodiscard]] std::optional<tagMobileUserInfoHead> tableUser(std::uint16_t, std::uint16_t chair) const override {
        return taken.contains(chair) ? std::optional(tagMobileUserInfoHead{}) : std::nullopt;
    }
    [[nodiscard]] const tagMobileUserInfoHead* roomUser(std::uint32_t userId) const override {
        const auto found = users.find(userId);
        return found == users.end() ? nullptr : &found->second;
    }
    bool sitDownAt(std::uint16_t tableId, std::uint16_t chair, std::uint32_t password) override {
        calls.push_back(fmt::format("sit {} {} {}", tableId, chair, password));
        return true;
    }
    bool standUpFrom(bool force) override {
        calls.push_back(fmt::format("stand {}", force));
        return true;
    }
    bool sendOption() override {
        calls.emplace_back("option");
        return true;
    }
    void setAntiCheatEntry(bool antiCheat) override { calls.push_back(fmt::format("anticheat {}", antiCheat)); }

    // Returns the notes and leaves the list empty, so the next check starts afresh.
    Calls takeCalls() { return std::exchange(calls, {}); }

    bool up = true;
    std::uint16_t chairs = 4;
    std::set<std::uint16_t> taken;
    std::optional<tagMobileUserInfoHead> me;
    std::map<std::uint32_t, tagMobileUserInfoHead> users;
    Calls calls;
};

/// The lobby scene as the manager sees it.
class FakeLobby final : public Node, public PriRoomScene {
public:
    Node& priSceneNode() override { return *this; }
    void showPopWait() override { waiting = true; }
    void dismissPopWait() override { waiting = false; }
    [[nodiscard]] bool showsGame() const override { return inGame; }
    void leaveByBackKey() override { calls.emplace_back("back"); }
    // Reads the locked server at the moment of the call, so the manager must have stored it before
    // starting the game.
    void startPrivateGame() override { calls.push_back(fmt::format("start {}", user().tabAccountInfo.dwLockServerID)); }
    void enterPrivateTable() override { calls.emplace_back("table"); }
    void addPriPopLayer(std::shared_ptr<Node> layer) override { addChild(std::move(layer)); }
    [[nodiscard]] int nextPopLevel() const override { return 2; }
    // Treats the game files as up to date and enters at once, so the start is noted before the
    // reply that caused it has been handled.
    GameFiles whenGameCurrent(int, std::function<void()> enter) override {
        enter();
        return GameFiles::Current;
    }

    Calls takeCalls() { return std::exchange(calls, {}); }

    bool waiting = false;
    bool inGame = false;
    Calls calls;
};

/// A bound view that notes each report.
class FakeView final : public Node, public PriRoomView {
public:
    void onReloadRecordList(bool afterList) override { calls.push_back(fmt::format("records {}", afterList)); }
    void onRefreshFeeList() override { calls.emplace_back("fees"); }
    void onRefreshInfo() override { calls.emplace_back("info"); }
    void onRoomCreateSuccess() override { calls.emplace_back("created"); }

    Calls calls;
};

// Keeps the question and its answer callback instead of showing anything. The test plays the
// player by calling the last answer with true or false.
struct Dialogs final : PriDialogs {
    std::shared_ptr<Node> makeQuery(const std::string& text, bool, std::function<void(bool)> answer) override {
        texts.push_back(text);
        answers.push_back(std::move(answer));
        return create<Node>();
    }
    std::vector<std::string> texts;
    std::vector<std::function<void(bool)>> answers;
};

// Year and month are fixed, so the day, and then the hour, decides which of two times is later.
SYSTEMTIME dateOf(std::uint16_t day, std::uint16_t hour = 12) {
    return {.wYear = 2025, .wMonth = 3, .wDay = day, .wHour = hour};
}

// Fills the fields on which the list is sorted. A room that is still open keeps an empty end time.
tagPersonalRoomInfo roomInfo(std::uint32_t id, std::uint8_t state, SYSTEMTIME created, SYSTEMTIME ended = {}) {
    tagPersonalRoomInfo room;
    room.dwPersonalRoomID = id;
    room.cbIsDisssumRoom = state;
    room.sysCreateTime = created;
    room.sysDissumeTime = ended;
    return room;
}

// Gives the ids in the order of the manager's list, so one comparison checks both content and
// sorting.
std::vector<std::uint32_t> createdIds() {
    std::vector<std::uint32_t> ids;
    for (const PriCreateRecord& record : PriRoom::getInstance().m_tabCreateRecord) {
        ids.push_back(record.dwPersonalRoomID);
    }
    return ids;
}

// Connects the shared manager to the fakes. The outcome callback first notes each outcome and then
// passes it to the manager, so that tests see both the outcome and its effects.
class PriRoomTest : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        lobby = scene().add<FakeLobby>();
        view = scene().add<FakeView>();
        rooms.initFrame(*lobby);
        rooms.onEnterPlaza(*lobby, game);
        // Set after the lobby and the game are known; reports about lists and fees go to this
        // view.
        rooms.setViewFrame(view);
        rooms.setDialogs(dialogs);
        rooms.getNetFrame()->setCallBack([this](const pri::Outcome& outcome) {
            outcomes.push_back(outcome);
            rooms.onOutcome(outcome);
        });
    }
    void TearDown() override {
        // The manager outlives the test, so it has to let go of the scene and the dialogs before
        // the base tears them down.
        rooms.onExitPlaza();
        rooms.setDialogs(nullptr);
        LoginTest::TearDown();
    }

    /// The login server's reply, handed to the session as the connection would.
    template <typename... Parts>
    bool hear(std::uint16_t sub, const Parts&... parts) {
        // Builds a real packet and passes its bytes to the session without a connection. The
        // result is whatever the session answers, which some tests check.
        const auto packet = makePacket(login, sub, parts...);
        InputStream body(packet.build());
        return rooms.getNetFrame()->onSocketEvent(login, sub, body);
    }
    // The same for messages of the table, which enter the session through a method of their own
    // and give no result here.
    template <typename... Parts>
    void tableSays(std::uint16_t sub, const Parts&... parts) {
        const auto packet = makePacket(table, sub, parts...);
        InputStream body(packet.build());
        rooms.getNetFrame()->onGameSocketEvent(table, sub, body);
    }

    // Bound when the fixture is constructed, so the manager exists before the login in SetUp
    // brings its room lists.
    PriRoom& rooms = PriRoom::getInstance();
    FakeLobby* lobby = nullptr;
    FakeView* view = nullptr;
    std::shared_ptr<FakeTable> game = std::make_shared<FakeTable>(SessionManager::getInstance());
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::vector<pri::Outcome> outcomes;
};

// The login server's replies

TEST_F(PriRoomTest, AManagerWorksOnTheLoginPartThatItIsGivenAndLeavesTheUsersAlone) {
    const auto room = [](std::uint16_t server) {
        GameRoom made;
        made.wServerID = server;
        made.wServerType = yl::GAME_GENRE_PERSONAL;
        return made;
    };
    LoginState login;
    // The two states differ in their kind, 58 here and 57 for the user, so the lookups below show
    // which one the manager reads.
    login.nCurGameKind = 58;
    login.bPrivateRoom = login.bPrivateGoldRoom = true;
    user().nCurGameKind = 57;
    user().bPrivateRoom = true;
    PriRoom other(login);
    other.m_tabPriRoomList[57] = {room(7)};
    other.m_tabPriRoomList[58] = {room(8)};
    EXPECT_EQ(other.getPriRoomByServerID(8).value().wServerID, 8);
    // Server 7 is in the list of kind 57, and the search covers the current kind, 58.
    EXPECT_FALSE(other.getPriRoomByServerID(7));
    other.exitGame();
    EXPECT_FALSE(login.bPrivateRoom || login.bPrivateGoldRoom);
    // Leaving the game cleared the flags of the given state alone.
    EXPECT_TRUE(user().bPrivateRoom);
}

TEST_F(PriRoomTest, ACreatedRoomListReadsNoMoreItemsThanCameAndStopsAtAnEmptyOne) {
    // The count is 3, but the second item has the id 0 and ends the reading, so 100003 is not
    // taken.
    const CMD_MB_PersonalRoomInfoList head{.dwUserID = 1, .nRoomCount = 3, .bListEnd = true};
    EXPECT_TRUE(hear(SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, head, roomInfo(100001, 0, dateOf(1)), roomInfo(0, 0, {}),
                     roomInfo(100003, 0, dateOf(2))));
    EXPECT_THAT(createdIds(), ElementsAre(100001U));

    // A count far beyond the items that came: only those are read.
    const CMD_MB_PersonalRoomInfoList boasting{.dwUserID = 1, .nRoomCount = 1'000'000, .bListEnd = true};
    // The list starts anew: 100001 from the previous reply is gone.
    EXPECT_TRUE(hear(SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, boasting, roomInfo(100002, 0, dateOf(3))));
    EXPECT_THAT(createdIds(), ElementsAre(100002U));
    const CMD_MB_PersonalRoomInfoList negative{.dwUserID = 1, .nRoomCount = -5, .bListEnd = true};
    // A negative count reads no item at all, and the list that was complete is replaced by an
    // empty one.
    EXPECT_TRUE(hear(SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, negative, roomInfo(100004, 0, dateOf(3))));
    EXPECT_THAT(createdIds(), IsEmpty());
}

TEST_F(PriRoomTest, ACreatedRoomListInTwoPacketsIsSortedTogetherAndReportedOnce) {
    // While bListEnd is false the rooms are kept but the view hears nothing; the packet that ends
    // the list sorts everything and reports once.
    CMD_MB_PersonalRoomInfoList head{.dwUserID = 1, .nRoomCount = 2, .bListEnd = false};
    hear(SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, head, roomInfo(100001, 2, dateOf(1), dateOf(2)),
         roomInfo(100002, 0, dateOf(1)));
    EXPECT_THAT(view->calls, IsEmpty());
    head.bListEnd = true;
    hear(SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, head, roomInfo(100003, 2, dateOf(1), dateOf(5)),
         roomInfo(100004, 0, dateOf(4)));
    // Open rooms first, newest first; ended ones by their end, newest first.
    EXPECT_THAT(createdIds(), ElementsAre(100004U, 100002U, 100003U, 100001U));
    EXPECT_THAT(view->calls, ElementsAre("records true"));
}

TEST_F(PriRoomTest, TheRuleAndTheJoinInformationKeepTheirOwnCopyOfTheBytes) {
    // The rule is what follows the first LEN_PERSONAL_OTHER bytes. Those are filled with 9, so a
    // wrong offset would show up in the result.
    std::vector<std::uint8_t> rule(Define_Private::LEN_PERSONAL_OTHER + 3, 9);
    std::ranges::copy(std::array<std::uint8_t, 3>{1, 6, 6}, rule.end() - 3);
    {
        auto packet = makePacket(login, SUB_MB_PERSONAL_RULE_RESULT, rule);
        InputStream body(packet.build());
        rooms.getNetFrame()->onSocketEvent(login, SUB_MB_PERSONAL_RULE_RESULT, body);
        packet = OutPutStream(login, SUB_MB_PERSONAL_RULE_RESULT, 400); // the received bytes are overwritten
    }
    EXPECT_THAT(rooms.m_tabRule, ElementsAre(1, 6, 6));

    std::optional<PriJoinInfo> shown;
    // Replaces the layer for shared payment with an empty node and keeps the information it was
    // given.
    modules().addFactory(primodules::AAPayLayer{"rummy/PriRoomAAPayLayer"}, [&](PriJoinInfo info, int) {
        shown = std::move(info);
        return create<Node>();
    });
    user().m_tabEnterGame = EnterGame{};
    // The kind name leads to the module: "rummy." is matched with the path that starts with
    // "rummy/".
    user().m_tabEnterGame->_KindName = "rummy.";
    // The room number comes from this search. The reply below does not contain it, yet the
    // information shown must.
    rooms.getNetFrame()->onSearchRoom(123456);
    rooms.getNetFrame()->sendQueryJoinInfo(3);
    {
        const CMD_GR_QueryJoinInfoResult join{.bRoomPwd = 1,
                                              .cbPayMode = Define_Private::AA_PAY,
                                              .dwDrawCountLimit = 10,
                                              .lDiamondFee = 20,
                                              .dwRommerID = 77};
        // The rule bytes follow the fixed structure directly.
        tableSays(SUB_GR_QUERY_JOIN_INFO_RESULT, join, std::vector<std::uint8_t>{1, 4, 4});
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->dwRoomId, 123456U);
    EXPECT_TRUE(shown->bRoomPwd);
    EXPECT_THAT(shown->buffer, ElementsAre(1, 4, 4));
    EXPECT_EQ(lobby->childByTag(PriRoom::LAYTAG::LAYER_AAPAY) != nullptr, true);
}

TEST_F(PriRoomTest, FeeListsSortRoundLimitsFirstThenTimeLimits) {
    const auto fee = [](std::uint8_t mode, std::uint32_t rounds, std::uint32_t seconds) {
        return tagPersonalTableParameter{.cbPlayMode = mode, .dwDrawTimeLimit = seconds, .dwDrawCountLimit = rounds};
    };
    // Mode 1 goes to the gold list and mode 3 to neither. The rest is sorted by rounds, 5, 10, 25;
    // the two without a round limit follow by time, 300 before 600.
    EXPECT_TRUE(hear(SUB_MB_PERSONAL_FEE_PARAMETER, fee(0, 0, 600), fee(0, 25, 0), fee(1, 5, 0), fee(0, 0, 300),
                     fee(0, 10, 900), fee(3, 1, 1), fee(0, 5, 50)));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order;
    for (const auto& config : rooms.m_tabFeeConfigList) {
        order.emplace_back(config.dwDrawCountLimit, config.dwDrawTimeLimit);
    }
    EXPECT_THAT(order, ElementsAre(std::pair(5U, 50U), std::pair(10U, 900U), std::pair(25U, 0U), std::pair(0U, 300U),
                                   std::pair(0U, 600U)));
    EXPECT_EQ(rooms.m_tabGoldRoomConfigList.size(), 1U);
    EXPECT_THAT(view->calls, ElementsAre("fees"));
}

TEST_F(PriRoomTest, RoomOptionsOfTheWrongSizeAreLeftAloneAndTheFreeHoursCount) {
    std::vector<std::uint8_t> odd(150);
    // 150 bytes do not fit the options, so the reply is refused and nothing is stored.
    EXPECT_FALSE(hear(SUB_MB_PERSONAL_PARAMETER, odd));
    EXPECT_FALSE(rooms.m_tabRoomOption);
    // The clock stands at 12:00 local time.
    const tagPersonalRoomOption free{.cbPlayMode = 0, .cbIsJoinGame = 0, .wBeginFeeTime = 10, .wEndFeeTime = 13};
    const tagPersonalRoomOption gold{.cbPlayMode = 1, .cbIsJoinGame = 1};
    EXPECT_TRUE(hear(SUB_MB_PERSONAL_PARAMETER, free, gold));
    EXPECT_TRUE(rooms.m_bLimitTimeFree);
    EXPECT_EQ(rooms.cbIsJoinGame, 0);
    EXPECT_TRUE(rooms.m_tabGoldRoomOption);
    // The end hour no longer counts: at 12:00 a free time from 10 to 12 is over.
    const tagPersonalRoomOption paid{.cbPlayMode = 0, .cbIsJoinGame = 1, .wBeginFeeTime = 10, .wEndFeeTime = 12};
    EXPECT_TRUE(hear(SUB_MB_PERSONAL_PARAMETER, paid));
    EXPECT_FALSE(rooms.m_bLimitTimeFree);
    // The reply had no gold option, so the one from the reply before is dropped.
    EXPECT_FALSE(rooms.m_tabGoldRoomOption);
}

TEST_F(PriRoomTest, ASearchNamesTheRoomServerOrReportsTheMissingRoom) {
    // A result is accepted while a search is open, so it is repeated before the results that are
    // meant to count.
    const auto search = [&] { rooms.getNetFrame()->onSearchRoom(123456); };
    search();
    // Server 0 means that no such room exists. In the lobby the player stays where he is; at a
    // game he is taken back.
    EXPECT_TRUE(hear(SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{0, 0, 0}));
    EXPECT_THAT(lobby->takeCalls(), IsEmpty());
    lobby->inGame = true;
    search();
    EXPECT_TRUE(hear(SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{0, 0, 0}));
    EXPECT_THAT(lobby->takeCalls(), ElementsAre("back"));

    search();
    // The reply that names a server is the one answered with false. The server, the table and the
    // reason for the logon are stored, and the waiting sign stays up for the room that follows.
    EXPECT_FALSE(hear(SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{.dwServerID = 7, .dwTableID = 2, .dwKindID = 57}));
    EXPECT_THAT(lobby->takeCalls(), ElementsAre("start 7"));
    EXPECT_EQ(rooms.m_dwTableID, 2U);
    EXPECT_EQ(rooms.m_nLoginAction, PriRoom::L_ACTION::ACT_QUERYJOININFO);
    EXPECT_TRUE(lobby->waiting);

    // A second result answers no search: no room server is entered, and the table stays.
    EXPECT_TRUE(hear(SUB_MB_SEARCH_RESULT, CMD_MB_SearchResult{.dwServerID = 8, .dwTableID = 5, .dwKindID = 57}));
    EXPECT_THAT(lobby->takeCalls(), IsEmpty());
    EXPECT_EQ(rooms.m_dwTableID, 2U);
}

TEST_F(PriRoomTest, ACreationRefusedWithAServerOfZeroIsAFailure) {
    // The flag says that a room can be created, but without a server number there is nowhere to
    // go, so the reply counts as a failure.
    const CMD_MB_QueryGameServerResult result{.dwServerID = 0, .bCanCreateRoom = true, .szErrDescrybe = "No server"};
    lobby->waiting = true;
    rooms.getNetFrame()->onCreateRoom();
    // Forgets what the request itself reported, so the size below counts the reply alone.
    outcomes.clear();
    EXPECT_TRUE(hear(SUB_MB_QUERY_GAME_SERVER_RESULT, result));
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(std::get<pri::Failed>(outcomes[0]).text, "No server");
    EXPECT_FALSE(lobby->waiting);
    EXPECT_THAT(lobby->takeCalls(), IsEmpty());
}

TEST_F(PriRoomTest, ALinkFailureIsToldByItsCodeOrItsTextAndATimeOutMovesTheLoginAddress) {
    auto& servers = yl::servers();
    servers.SERVER_LIST = {"127.0.0.1", "127.0.0.2"};
    // Positions in the address list start at 1, so 2 selects the last of the two.
    servers.selectLogonServer(2);
    struct Case {
        SocketError error;
        std::optional<std::string> told;
        int index;
    };
    // The time-out code moves to the next address, from 2 round to 1 and then back to 2. The other
    // rows leave it alone. A refused connection tells no link error, an error text of its own is
    // shown as it is, and an error without text or code gets the general one.
    const Case cases[] = {
        {{"connection failed ,errno: 110", yl::SOCKET_ERROR_TIMEOUT}, tr("network_error4"), 1},
        {{"", yl::SOCKET_ERROR_TIMEOUT}, tr("network_error4"), 2},
        {{"", 6}, tr("network_error4"), 2},
        {{"connection failed ,errno: 111", yl::SOCKET_ERROR_CONNECT}, std::nullopt, 2},
        {{"发送数据失败！"}, "发送数据失败！", 2},
        {{}, tr("network_error3"), 2},
    };
    for (const Case& each : cases) {
        outcomes.clear();
        rooms.getNetFrame()->onSocketError(each.error);
        std::optional<std::string> told;
        // Other kinds of outcome may come along; the told text is that of a link error, or none.
        for (const pri::Outcome& outcome : outcomes) {
            if (const auto* failure = std::get_if<pri::LinkError>(&outcome)) {
                told = failure->text;
            }
        }
        EXPECT_EQ(told, each.told) << each.error.message << " " << each.error.code.value_or(0);
        EXPECT_EQ(servers.CURRENT_INDEX, each.index) << each.error.message << " " << each.error.code.value_or(0);
    }
    EXPECT_EQ(servers.LOGONSERVER, "127.0.0.2");

    outcomes.clear();
    // With a game on the screen the same time-out must neither report nor change the address.
    lobby->inGame = true;
    rooms.getNetFrame()->onSocketError({"", yl::SOCKET_ERROR_TIMEOUT});
    EXPECT_THAT(outcomes, IsEmpty()) << "a table on the screen has its own way back";
    EXPECT_EQ(servers.CURRENT_INDEX, 2);
}

// The table's messages

TEST_F(PriRoomTest, ACreationInAScoreRoomWhoseCreatorPlaysKeepsTheLinkAndSeatsLater) {
    // The creator takes part in his own room, which decides whether the link is still needed after
    // the creation.
    rooms.m_tabRoomOption = tagPersonalRoomOption{.cbIsJoinGame = 1};
    // A success counts once per request, so each one is preceded by a new request. The packet it
    // sends is dropped from the notes.
    const auto askToCreate = [&] {
        rooms.getNetFrame()->sendGameServerMsg(
            makePacket(table, SUB_GR_CREATE_TABLE, rummy::CMD_Game::CMD_GR_CreateTable{}));
        game->takeCalls();
    };
    askToCreate();
    tableSays(SUB_GR_CREATE_SUCCESS, CMD_GR_CreateSuccess{.dwPersonalRoomID = 100123, .lDiamond = 40});
    // No close: the creator will sit down over this same link, and the reason for the logon
    // becomes the search.
    EXPECT_THAT(game->takeCalls(), IsEmpty());
    EXPECT_EQ(rooms.m_nLoginAction, PriRoom::L_ACTION::ACT_SEARCHROOM);
    EXPECT_EQ(rooms.m_tabPriData.dwPersonalRoomID, 100123U);
    EXPECT_EQ(user().tabAccountInfo.lDiamond, 40);
    EXPECT_THAT(view->calls, ElementsAre("created"));

    // A second success answers no creation: the room, the diamonds and the link stay.
    tableSays(SUB_GR_CREATE_SUCCESS, CMD_GR_CreateSuccess{.dwPersonalRoomID = 424242, .lDiamond = 99});
    EXPECT_EQ(rooms.m_tabPriData.dwPersonalRoomID, 100123U);
    EXPECT_EQ(user().tabAccountInfo.lDiamond, 40);
    EXPECT_THAT(view->calls, ElementsAre("created"));

    // In the other play model the link is closed after the creation.
    rooms.m_bPlayModel = 1;
    askToCreate();
    tableSays(SUB_GR_CREATE_SUCCESS, CMD_GR_CreateSuccess{.dwPersonalRoomID = 100124});
    EXPECT_THAT(game->takeCalls(), ElementsAre("close"));
}

TEST_F(PriRoomTest, ADiamondBalanceBelowNoneIsRefusedAndTheHeldOneStays) {
    user().tabAccountInfo.lDiamond = 30;
    // A negative balance is not taken over, so the 30 stays.
    tableSays(SUB_GR_CURRECE_ROOMCARD_AND_BEAN, CMD_GR_CurrenceRoomCardAndBeans{.lDiamond = -500});
    EXPECT_EQ(user().tabAccountInfo.lDiamond, 30);
    tableSays(SUB_GR_CURRECE_ROOMCARD_AND_BEAN, CMD_GR_CurrenceRoomCardAndBeans{.lDiamond = 12});
    EXPECT_EQ(user().tabAccountInfo.lDiamond, 12);
}

TEST_F(PriRoomTest, SittingDownTakesTheFirstFreeChairOfTheCurrentChairCount) {
    rooms.m_dwTableID = 3;
    // The search goes up from chair 0: 0 is taken and 1 is free, although 2 is taken as well.
    game->taken = {0, 2};
    rooms.getNetFrame()->sendEnterPrivateGame(654321);
    EXPECT_THAT(game->takeCalls(), ElementsAre("sit 3 1 654321", "option"));
    // All four chairs are taken. The request is still sent, with the invalid chair and with
    // password 0, since none was given.
    game->taken = {0, 1, 2, 3};
    rooms.getNetFrame()->sendEnterPrivateGame();
    EXPECT_THAT(game->takeCalls(), ElementsAre(fmt::format("sit 3 {} 0", yl::INVALID_CHAIR), "option"));
    // With six chairs the same taken set leaves chair 4 as the first free one, so the count must
    // be read anew for each request.
    tableSays(SUB_GR_CHANGE_CHAIR_COUNT, CMD_GR_ChangeChairCount{6});
    rooms.getNetFrame()->sendEnterPrivateGame();
    EXPECT_THAT(game->takeCalls(), ElementsAre("sit 3 4 0", "option"));

    // Without a link neither call may send anything.
    game->up = false;
    rooms.getNetFrame()->sendEnterPrivateGame();
    rooms.getNetFrame()->sendRequestReply(1);
    EXPECT_THAT(game->takeCalls(), IsEmpty());
}

TEST_F(PriRoomTest, AForcedDismissalEndsItsRoomInTheListWhateverTheAnswerAndOnlySuccessStandsUp) {
    const CMD_MB_PersonalRoomInfoList head{.dwUserID = 1, .nRoomCount = 3, .bListEnd = true};
    hear(SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT, head, roomInfo(100001, 0, dateOf(1)), roomInfo(100002, 0, dateOf(2)),
         roomInfo(100003, 0, dateOf(3)));
    view->calls.clear();

    // The first value is the result, 0 for refused. The room is still marked as ended, with the
    // time from the message, and moves behind the open ones.
    tableSays(SUB_GR_CANCEL_TABLE_RESULT, CMD_GR_DissumeTable{0, 100003, dateOf(8)});
    EXPECT_THAT(createdIds(), ElementsAre(100002U, 100001U, 100003U));
    EXPECT_EQ(rooms.m_tabCreateRecord.back().cbIsDisssumRoom, PriRoom::ROOM_STATE::END_STATE);
    EXPECT_EQ(rooms.m_tabCreateRecord.back().sortTimeStmp, PriRoom::localStamp(dateOf(8)));
    EXPECT_THAT(game->takeCalls(), ElementsAre("close")) << "a refused dismissal stands nobody up";
    EXPECT_THAT(view->calls, ElementsAre("records false"));

    // The previous result closed the link; it has to be up for the next one to be handled the same
    // way.
    game->up = true;
    tableSays(SUB_GR_CANCEL_TABLE_RESULT, CMD_GR_DissumeTable{1, 100002, dateOf(9)});
    // 100001 is the one room still open. 100002 ended on day 9 and so stands before 100003, which
    // ended on day 8.
    EXPECT_THAT(createdIds(), ElementsAre(100001U, 100002U, 100003U)) << "the later end first among ended rooms";
    EXPECT_EQ(rooms.m_tabCreateRecord[1].sortTimeStmp, PriRoom::localStamp(dateOf(9)));
    EXPECT_THAT(game->takeCalls(), ElementsAre("stand true", "close"));
}

TEST_F(PriRoomTest, ACancelShowsOneDialogAtATableAndAToastOtherwise) {
    lobby->inGame = true;
    tableSays(SUB_GR_CANCEL_TABLE, CMD_GR_CancelTable{.szDescribeString = "Room closed"});
    // The first dialog is still open, so the repeated message must not put a second one on top.
    tableSays(SUB_GR_CANCEL_TABLE, CMD_GR_CancelTable{.szDescribeString = "Room closed"});
    EXPECT_THAT(dialogs->texts, ElementsAre("Room closed"));
    EXPECT_TRUE(user().bWaitQuit);
    EXPECT_TRUE(rooms.m_bCancelTable);

    // Takes the open dialog away. If no new one appears now, the reason is m_bRoomEnd and not a
    // dialog in the way.
    view->removeAllChildren();
    rooms.m_bRoomEnd = true;
    tableSays(SUB_GR_CANCEL_TABLE, CMD_GR_CancelTable{.szDescribeString = "Room closed"});
    EXPECT_EQ(dialogs->texts.size(), 1U);
    // The flag covers one cancel message and is used up by it.
    EXPECT_FALSE(rooms.m_bRoomEnd);
}

TEST_F(PriRoomTest, QuittingAsksTheOwnerToDismissAndLetsAnIdleNewTableGo) {
    // What the player is asked on leaving depends on whether he owns the room, how many rounds
    // were played and the game's status.
    struct Case {
        bool owner;
        std::uint32_t played;
        int status;
        const char* dialog; ///< Or none: the player stands up and leaves.
    };
    // The owner is asked whether to dismiss. Others are asked whether to apply for it once a round
    // was played or the status is not 0. A guest at an idle new table leaves without a question.
    for (const Case& each :
         {Case{true, 0, 0, "You are the owner, do you want to dissmiss the room?"}, Case{false, 0, 0, nullptr},
          Case{false, 1, 0, "Do you want to apply for the dissmiss of the room?"},
          Case{false, 0, 100, "Do you want to apply for the dissmiss of the room?"}}) {
        dialogs->texts.clear();
        // Removes the dialog of the round before, which would otherwise keep the next one from
        // opening.
        view->removeAllChildren();
        rooms.m_bIsMyRoomOwner = each.owner;
        rooms.m_tabPriData.dwPlayCount = each.played;
        rooms.queryQuitGame(each.status);
        if (each.dialog) {
            EXPECT_THAT(dialogs->texts, ElementsAre(each.dialog));
            dialogs->answers.back()(true);
            // Either question, answered with yes, sends the same request of 12 bytes, and nobody
            // stands up yet.
            EXPECT_THAT(game->takeCalls(), ElementsAre("send 210/5 12"));
        } else {
            EXPECT_THAT(dialogs->texts, IsEmpty());
            EXPECT_THAT(game->takeCalls(), ElementsAre("stand true"));
            EXPECT_THAT(lobby->takeCalls(), ElementsAre("back"));
        }
    }
    // The table is already cancelled, so leaving and dismissing have nothing left to ask or send.
    rooms.m_bCancelTable = true;
    rooms.queryQuitGame(0);
    rooms.queryDismissRoom();
    EXPECT_THAT(game->takeCalls(), IsEmpty());
}

TEST_F(PriRoomTest, ATableLeftBehindMakesNobodyTheOwnerOfTheNext) {
    // Names the own user as the owner, which sets the flag that leaving must clear.
    tableSays(SUB_GR_PERSONAL_TABLE_TIP,
              CMD_GR_PersonalTableTip{.dwTableOwnerUserID = user().tabAccountInfo.dwUserID, .cbIsJoinGame = 1});
    ASSERT_TRUE(rooms.m_bIsMyRoomOwner);
    rooms.exitGame();
    // A table that has not yet said who owns it is left without the owner's question.
    rooms.queryQuitGame(0);
    EXPECT_THAT(dialogs->texts, IsEmpty());
    EXPECT_THAT(game->takeCalls(), ElementsAre("stand true"));
    EXPECT_THAT(lobby->takeCalls(), ElementsAre("back"));
}

TEST_F(PriRoomTest, AFailedVoteAtTheTableOnlyTellsThePlayer) {
    // The player is at the table; a failed vote must leave the room as it is, and result 1 marks
    // it as cancelled.
    lobby->inGame = true;
    tableSays(SUB_GR_REQUEST_RESULT, CMD_GR_RequestResult{.cbResult = 0});
    EXPECT_FALSE(rooms.m_bCancelTable);
    tableSays(SUB_GR_REQUEST_RESULT, CMD_GR_RequestResult{.cbResult = 1});
    EXPECT_TRUE(rooms.m_bCancelTable);
}

TEST_F(PriRoomTest, TheLogonFinishesByTheOwnStatusAndTheReasonForIt) {
    struct Case {
        std::uint8_t status;
        PriRoom::L_ACTION action;
        Calls table;
        Calls scene;
    };
    // A free player goes on with what he logged on for: asking for the join information,
    // dismissing the room or taking a seat. Without a reason he is sent back. A seated one is led
    // to his table, and a playing one needs nothing from here.
    for (const Case& each : {
             Case{yl::US_FREE, PriRoom::L_ACTION::ACT_QUERYJOININFO, {"send 210/30 8"}, {}},
             Case{yl::US_FREE, PriRoom::L_ACTION::ACT_DISSUMEROOM, {"send 210/11 8"}, {}},
             Case{yl::US_NULL, PriRoom::L_ACTION::ACT_SEARCHROOM, {"sit 3 0 0", "option"}, {}},
             Case{yl::US_FREE, PriRoom::L_ACTION::ACT_NULL, {"close"}, {"back"}},
             Case{yl::US_SIT, PriRoom::L_ACTION::ACT_QUERYJOININFO, {"option"}, {"table"}},
             Case{yl::US_PLAYING, PriRoom::L_ACTION::ACT_NULL, {}, {}},
         }) {
        // One of the rows closes the link, so it is opened again for each.
        game->up = true;
        game->me = tagMobileUserInfoHead{.cbUserStatus = each.status};
        rooms.m_dwTableID = 3;
        rooms.m_nLoginAction = each.action;
        // Set anew in every round, because each row must end with it cleared.
        user().tabAccountInfo.dwLockServerID = 9;
        rooms.onLoginPriRoomFinish();
        EXPECT_EQ(game->takeCalls(), each.table) << int(each.status) << " " << each.action;
        EXPECT_EQ(lobby->takeCalls(), each.scene) << int(each.status) << " " << each.action;
        EXPECT_EQ(user().tabAccountInfo.dwLockServerID, 0U);
    }
}

TEST_F(PriRoomTest, LogoutForgetsTheLoginsRooms) {
    // Every value differs from what the reset must leave, so a field that is forgotten shows. The
    // table returns to the invalid number and not to 0, and cbIsJoinGame returns to 1.
    rooms.m_nLoginAction = PriRoom::L_ACTION::ACT_SEARCHROOM;
    rooms.m_dwTableID = 4;
    rooms.m_CurrentClubID = 8;
    rooms.cbIsJoinGame = 0;
    rooms.bIsRoomListEnd = false;
    rooms.m_tabPriModeGame.insert(57);
    rooms.m_tabCellScoreList = {1, 2};
    rooms.reSet();
    EXPECT_EQ(rooms.m_nLoginAction, PriRoom::L_ACTION::ACT_NULL);
    EXPECT_EQ(rooms.m_dwTableID, yl::INVALID_TABLE);
    EXPECT_EQ(rooms.m_CurrentClubID, 0U);
    EXPECT_EQ(rooms.cbIsJoinGame, 1);
    EXPECT_TRUE(rooms.bIsRoomListEnd);
    EXPECT_FALSE(rooms.isCurrentGameOpenPri(57));
    EXPECT_THAT(rooms.m_tabCellScoreList, IsEmpty());
}

} // namespace
} // namespace zandrel

namespace zandrel {
namespace {

/// The client's private-room session against the sandbox's private-room server.
class PriRoomServerTest : public PriRoomTest {
protected:
    // The base logs in before the room is added to the catalogue. Tests that need it in the lists
    // therefore log in again, while requests to the server find it at once.
    void SetUp() override {
        PriRoomTest::SetUp();
        // A private rummy room beside the public ones.
        server.get<sandbox::Catalog>().edit("rooms.7") =
            *Json::parse(R"({"szServerName": "Friends", "wServerType": 5, "wServerLevel": 7})");
        user().nCurGameKind = 57;
        frame = rooms.getNetFrame();
    }

    sandbox::PrivateRooms& privateRooms() { return server.get<sandbox::PrivateRooms>(); }
    // Gives the server's account of the logged-in user. It must exist, as the result is used
    // without a check.
    sandbox::Account& owner() { return *server.accounts().find(user().tabAccountInfo.dwUserID); }

    PriFrame* frame = nullptr;
};

TEST_F(PriRoomServerTest, TheLoginsListsReachTheOneManager) {
    EXPECT_EQ(privateRoomLists(), &rooms);
    // A list from the earlier login must be emptied by the next one and not added to.
    rooms.m_tabGoldPriModeGame.insert(58); // Of the earlier login.
    logIn();
    EXPECT_TRUE(rooms.isCurrentGameOpenPri(57));
    EXPECT_TRUE(rooms.isCurrentGameOpenPriScore(57));
    EXPECT_THAT(rooms.m_tabGoldPriModeGame, IsEmpty());
    ASSERT_TRUE(rooms.getPriRoomByServerID(7));
    EXPECT_EQ(rooms.getPriRoomByServerID(7)->szServerName, "Friends");
}

using PriRoomInstanceTest = EngineTest;

// The manager registers itself as the receiver of the lists when it is made and withdraws when it
// is destroyed.
TEST_F(PriRoomInstanceTest, AManagerMadeAnewIsTheOneThatHearsTheLoginsLists) {
    EXPECT_EQ(privateRoomLists(), nullptr);
    const PriRoom* first = &PriRoom::getInstance();
    EXPECT_EQ(privateRoomLists(), first);
    PriRoom::destroyInstance();
    EXPECT_EQ(privateRoomLists(), nullptr);
    const PriRoom* second = &PriRoom::getInstance();
    // Compared with the receiver and not with the first manager, because the new one may be given
    // the same address.
    EXPECT_EQ(privateRoomLists(), second);
}

TEST_F(PriRoomServerTest, TheRoomParametersArriveAndEndTheWait) {
    // Set by hand so that its end can be waited for: the reply clears it once the parameters are
    // stored.
    lobby->waiting = true;
    frame->onGetRoomParameter();
    ASSERT_TRUE(stepUntil([&] { return !lobby->waiting; }));
    ASSERT_TRUE(rooms.m_tabRoomOption);
    EXPECT_EQ(rooms.m_tabRoomOption->cbIsJoinGame, 1);
    EXPECT_EQ(rooms.m_tabFeeConfigList.size(), 3U);
    EXPECT_THAT(rooms.m_tabCellScoreList, ElementsAre(1, 10, 100, 1000, 10000));
    EXPECT_THAT(view->calls, ElementsAre("fees"));
}

TEST_F(PriRoomServerTest, AnUnknownNumberIsRefusedAndAKnownOneLeadsToItsServer) {
    frame->onSearchRoom(999999);
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(std::get<pri::RoomNotFound>(outcomes[0]).popMsg,
              "The Table ID does not exist, the room does not exist or has been disbanded!");

    // Makes the room directly on the server, so the search is the only thing under test here.
    const sandbox::PrivateRoom* room = privateRooms().create(owner(), 10, 100, 6, Define_Private::ONE_PAY, true);
    ASSERT_TRUE(room);
    EXPECT_GE(room->number, 100000U);
    // The password has six digits, like the room number.
    EXPECT_GE(room->password, 100000U);
    EXPECT_LE(room->password, 999999U);
    frame->onSearchRoom(room->number);
    ASSERT_TRUE(stepUntil([&] { return !lobby->calls.empty(); }));
    EXPECT_THAT(lobby->takeCalls(), ElementsAre("start 7"));
    EXPECT_EQ(rooms.m_dwTableID, room->tableId);
    EXPECT_EQ(rooms.m_nLoginAction, PriRoom::L_ACTION::ACT_QUERYJOININFO);

    // Looks the room up in the same way, but the reason stored for the logon is the dismissal.
    frame->onDissumeRoom(room->number);
    ASSERT_TRUE(stepUntil([&] { return !lobby->calls.empty(); }));
    EXPECT_EQ(rooms.m_nLoginAction, PriRoom::L_ACTION::ACT_DISSUMEROOM);
}

TEST_F(PriRoomServerTest, CreatedRoomsComeInSeveralPacketsAndTheOwnerGetsThePassword) {
    // The fifth room is created with the last argument true; it is the one whose password is asked
    // for below.
    for (int room = 0; room < 5; ++room) {
        privateRooms().create(owner(), 5, 100, 2, Define_Private::ONE_PAY, room == 4);
    }
    // Numbers go up from 100000, so the second room is 100001. Once ended, it is sorted behind the
    // four open ones.
    privateRooms().end(privateRooms().all()[1]);
    frame->onQueryRoomList();
    ASSERT_TRUE(stepUntil([&] { return !view->calls.empty(); }));
    // The view is told once, although the list arrives in several packets.
    EXPECT_THAT(view->calls, ElementsAre("records true"));
    ASSERT_EQ(rooms.m_tabCreateRecord.size(), 5U);
    EXPECT_EQ(rooms.m_tabCreateRecord.back().dwPersonalRoomID, 100001U);

    std::optional<std::uint32_t> password;
    // The callback writes to a local variable, so the test has to wait for the reply before it
    // returns.
    rooms.queryRoomPasswd("100004", [&](const CMD_MB_QueryRoomPwdResult& reply) { password = reply.dwRoomDwd; });
    ASSERT_TRUE(stepUntil([&] { return password.has_value(); }));
    EXPECT_EQ(*password, privateRooms().find(100004)->password);
}

TEST_F(PriRoomServerTest, ACreationNamesThePrivateServer) {
    frame->onCreateRoom();
    ASSERT_TRUE(stepUntil([&] { return !lobby->calls.empty(); }));
    EXPECT_THAT(lobby->takeCalls(), ElementsAre("start 7"));
    EXPECT_EQ(rooms.m_nLoginAction, PriRoom::L_ACTION::ACT_CREATEROOM);

    // An empty entry takes the private room out of the catalogue, and the server then has none to
    // name for this game.
    server.get<sandbox::Catalog>().edit("rooms.7") = Json();
    frame->onCreateRoom();
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(std::get<pri::Failed>(outcomes.back()).text, "Private rooms are closed for this game.");
}

} // namespace
} // namespace zandrel
