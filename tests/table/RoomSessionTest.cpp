/*
 * Feeds room-server messages to one session and checks what comes out at the game, the lobby, the
 * account and the wire. The helpers hear, enters and moves deliver packets, sitDown seats the own
 * user, and the take functions hand over what was noted and empty the note. The order of calls
 * therefore matters: an expectation sees what happened since the last take. Clocks, delays and
 * time limits are tested by letting time pass with step. Two late tests build a further session
 * beside the fixture's and check that the two stay apart.
 */
#include "engine/io/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "protocol/RoomServiceRecords.h"
#include "tests/table/TableTest.h"
#include "ui/JinbiAnimaLayer.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using RoomSession = TableTest;

// Looks at direct children alone. The cast gives null for a node of another type, which any_of
// reads as false, and a view without children gives false too.
bool showsCoins(const Node& view) {
    return std::ranges::any_of(view.children(), [](Node* child) { return dynamic_cast<JinbiAnimaLayer*>(child); });
}

TEST_F(RoomSession, LogsOnAndIsSeatedWithoutAsking) {
    const Bytes logon = takeSent().at(0).body;
    // An ASSERT, because the next check reads 17 bytes from the start of the body and must not run
    // on a shorter one.
    ASSERT_EQ(logon.size(), 213U);
    // Numbers travel low byte first: 57, 0 reads as 57, and 7, 0, 0, 0 as 7, the own user id.
    EXPECT_EQ(Bytes(logon.begin(), logon.begin() + 17),
              (Bytes{57, 0, 4, 3, 2, 1, 1, 0x11, 0, 255, 0, 7, 0, 0, 0, 'c', 0}));

    // Set before the logon finishes, so that the zero checked below proves a reset and not a value
    // that was zero from the start.
    user().tabAccountInfo.dwLockServerID = 4;
    hear(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, CMD_GR_ConfigServer{8, 6, yl::GAME_GENRE_GOLD, SR_GAME_BANK_TAKE});
    enters(me, standing);
    hear(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    EXPECT_EQ(codeOf(reports.at(0)), SESSION_CB_READY);
    EXPECT_EQ(user().tabAccountInfo.dwLockServerID, 0U);
    EXPECT_TRUE(session->OnGameAllowBankTake() && !session->OnRoomAllowBankTake());
    EXPECT_FALSE(game);

    // The seat makes the game. The status has to come before the scene, because the scene is
    // handed to the game with the status held at that time, here 100.
    moves(me, {myTable, myChair, yl::US_SIT});
    hear(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{100});
    hear(MDM_GF_FRAME, SUB_GF_GAME_SCENE);
    EXPECT_EQ(takeCalls(), (Calls{"seat 4 user7", "scene 100"}));
    // The closing 4, 3, 2, 1 are the same four bytes that the logon carried from its third byte
    // on.
    EXPECT_EQ(takeSent().at(0).body, (Bytes{0, 1, 0, 7, 6, 4, 3, 2, 1}));
}

// The own record already names a table and chair when the logon finishes, so the game opens at
// once and the option request is the one packet sent.
TEST_F(RoomSession, ReturnsToASeatThatWasKept) {
    takeSent();
    enters(me, {myTable, myChair, yl::US_PLAYING});
    hear(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    EXPECT_TRUE(game);
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_GF_GAME_OPTION));
}

// A seat status arrives while the session has no record of its own user. At the end of the logon
// it asks about that seat and reports nothing yet; a later status without a seat ends the attempt.
TEST_F(RoomSession, AStatusBeforeTheOwnRecordAsksForTheSeatOrFails) {
    takeSent();
    moves(9, {myTable, 1, yl::US_SIT});
    hear(MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    EXPECT_THAT(reports, IsEmpty());
    // Table and chair of the status just heard, low byte first: 3, 0 is the table and 1, 0 is
    // chair 1.
    EXPECT_EQ(takeSent().at(0).body, (Bytes{3, 0, 1, 0}));

    // No own record came in between, so the link is closed and the report joins two texts with a
    // comma.
    moves(9, standing);
    EXPECT_FALSE(session->isSocketServer());
    EXPECT_EQ(textOf(reports.back()), tr("game_info_tip1") + "," + tr("game_info_tip7"));
}

TEST_F(RoomSession, ARefusedLogonIsReportedOrOffersTheOtherRoom) {
    hear(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, CMD_GR_LogonFailure{1, 0, 0, "Full"});
    EXPECT_EQ(codeOf(reports.back()), SESSION_CB_FAILED);
    EXPECT_EQ(textOf(reports.back()), tr("game_info_tip6") + ":Full");
    EXPECT_FALSE(session->isSocketServer());

    // Emptied because the second refusal must add no report: code 100 opens a question instead of
    // failing.
    reports.clear();
    hear(MDM_GR_LOGON, SUB_GR_LOGON_FAILURE, CMD_GR_LogonFailure{100, 5, 62, "Go back?"});
    answerDialog(true);
    EXPECT_THAT(reports, IsEmpty());
    // A yes stores both numbers of the refusal, 62 as the game kind and 5 as the locked server,
    // and asks the lobby for that room.
    EXPECT_EQ(lobby->takeCalls(), Calls{"locked room"});
    EXPECT_EQ(user().nCurGameKind, 62);
    EXPECT_EQ(user().tabAccountInfo.dwLockServerID, 5U);
}

// No table is open here, so the loss is told to the player and no reconnect starts.
TEST_F(RoomSession, ALostLinkIsReportedInTheLobby) {
    SessionManager::getInstance().closeConnection(room.port());
    EXPECT_EQ(textOf(reports.back()), tr("network_error3"));
    EXPECT_FALSE(lobby->isReconnecting());
}

TEST_F(RoomSession, ALostLinkAtATableStopsTheGameAndReconnects) {
    sitDown();
    // Both the clock and the action would act within the three seconds below. Cutting the link has
    // to stop them: a running clock would note ticks, and the action would fail the test by
    // itself.
    game->SetGameClock(0, 1, 10);
    game->runAction(act::after(1, [] { ADD_FAILURE() << "a step outlived the link"; }));
    room.cutLinks();
    step(3);
    EXPECT_TRUE(lobby->isReconnecting());
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(RoomSession, FollowsUsersFromSeatToSeat) {
    sitDown();
    // One packet may hold several user records. User 9 is looking on, so the game is told nothing
    // and chair 4 stays empty.
    hear(MDM_GR_USER, SUB_GR_USER_ENTER, userAt(8, {myTable, 3, yl::US_SIT}), userAt(9, {myTable, 4, yl::US_LOOKON}));
    // One stray byte after a complete record spoils the packet, and user 10 is not stored.
    hear(MDM_GR_USER, SUB_GR_USER_ENTER, userAt(10, {myTable, 5, yl::US_SIT}), std::uint8_t{0});
    enters(11, {myTable + 1, 0, yl::US_SIT});
    // The own user is shown at seat 4, and the others are counted from there: with the own chair
    // 2, chair 3 gives 3 - 2 + 4 = 5. User 11 sits at another table and is not shown.
    EXPECT_EQ(takeCalls(), Calls{"seat 5 user8"});
    EXPECT_FALSE(session->getTableUserItem(myTable, 4));
    EXPECT_FALSE(session->users().find(10));

    // A second record for a known user moves him. The old chair has to be freed, or he would be
    // found at two chairs.
    enters(8, {myTable, 0, yl::US_SIT});
    EXPECT_FALSE(session->getTableUserItem(myTable, 3));
    EXPECT_EQ(session->getTableUserItem(myTable, 0)->dwUserID, 8U);

    moves(8, standing);
    // The first entry is the arrival at chair 0, seat 0 - 2 + 4 = 2. The second is the stand-up,
    // which still passes the user who left, although the session then forgets him.
    EXPECT_EQ(takeCalls(), (Calls{"seat 2 user8", "seat 2 user8"}));
    EXPECT_FALSE(session->getTableUserItem(myTable, 0));
    EXPECT_FALSE(session->users().find(8));
}

// The count says 60000 but two entries follow. Lookups count from 1 while the status message
// counts from 0: table 0 in the message is getTableInfo(1), whose score goes from 10 to 30.
TEST_F(RoomSession, ATableCountBeyondTheBodyStoresOnlyWhatCame) {
    hear(MDM_GR_STATUS, SUB_GR_TABLE_INFO, CMD_GR_TableInfo{60000, {{0, 1, 10}, {1, 0, 20}}});
    hear(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, CMD_GR_TableStatus{0, {0, 0, 30}});
    EXPECT_FALSE(session->getTableInfo(0));
    EXPECT_EQ(session->getTableInfo(1)->lCellScore, 30);
    EXPECT_EQ(session->getTableInfo(2)->lCellScore, 20);
    EXPECT_FALSE(session->getTableInfo(3));
}

TEST_F(RoomSession, ChangingTableResetsTheGameAndIgnoresALateStandUp) {
    sitDown();
    game->onChangeDesk();
    // This stand-up belongs to the change of table. Taking it for a departure would close the game
    // before the new seat arrives.
    moves(me, standing);
    moves(me, {myTable + 1, 0, yl::US_SIT});
    EXPECT_EQ(takeCalls(), (Calls{"reset", "seat 4 user7"}));
    EXPECT_THAT(takeSubs(), ElementsAre(SUB_GR_USER_CHAIR_REQ, SUB_GF_GAME_OPTION));

    moves(me, standing);
    // The lobby's pointer is asked, because the fixture holds the game as well and would keep it
    // alive after the lobby let go.
    EXPECT_TRUE(lobby->game);
    moves(me, {myTable, 0, yl::US_SIT});
    // After two seconds the change is over, and the same stand-up now makes the lobby drop the
    // game.
    step(2);
    moves(me, standing);
    EXPECT_FALSE(lobby->game);
}

TEST_F(RoomSession, ARefusedChangeOfTableLeavesUnlessPlaying) {
    sitDown();
    for (const auto status : {yl::US_PLAYING, yl::US_SIT}) {
        moves(me, {myTable, myChair, status});
        session->QueryChangeDesk();
        // Throws away the request for the change, so that takeSubs below shows what the refusal
        // alone causes.
        takeSent();
        hear(MDM_GR_USER, SUB_GR_REQUEST_FAILURE, CMD_GR_RequestFailure{1, "No table"});
        EXPECT_EQ(toast(), "No table");
        EXPECT_FALSE(session->isChangingDesk());
        // Both refusals show the toast and end the change, but a player in a running game stays
        // seated while a sitting one asks to stand up.
        EXPECT_EQ(takeSubs(), status == yl::US_SIT ? std::vector<int>{SUB_GR_USER_STANDUP} : std::vector<int>{});
    }
}

TEST_F(RoomSession, OnlyTheOwnDepositIsCelebrated) {
    sitDown();
    enters(8, {myTable, 3, yl::US_SIT});
    // The refresh names user 8, so his table record changes while the own balance, the recharge
    // flag and the coin animation stay as they were.
    hear(MDM_GR_USER, SUB_GR_USER_REFRESH_SCORE, CMD_GR_RefreshScore{1, 90000, 0, 8});
    EXPECT_EQ(session->users().find(8)->lScore, 90000);
    EXPECT_EQ(user().tabAccountInfo.lUserScore, 5000);
    EXPECT_FALSE(user().tabAccountInfo.bRechargeFlag || showsCoins(*game));

    notices.clear();
    hear(MDM_GR_USER, SUB_GR_USER_REFRESH_SCORE, CMD_GR_RefreshScore{1, 15000, 200, me});
    // The balance is 15000 with 200 held back, so 15000 - 200 = 14800 can be withdrawn.
    EXPECT_EQ(user().tabAccountInfo.withdrawable(), 14800);
    EXPECT_TRUE(user().tabAccountInfo.bRechargeFlag && showsCoins(*game));
    // The notice carries the gain and not the new balance: 15000 - 5000 = 10000.
    EXPECT_EQ(std::get<notice::BankruptcyLottery>(notices.at(0)).score, 10000);
    EXPECT_EQ(store().getInteger("LastSuccessTime"), clock.now());
}

TEST_F(RoomSession, TheOwnScoreIsTheBalanceExceptInAPracticeRoom) {
    sitDown();
    // A repeated own record updates the score but must not lift the player from the seat: it says
    // standing, and the table is kept.
    hear(MDM_GR_USER, SUB_GR_USER_ENTER, userAt(me, standing, 6000));
    EXPECT_EQ(user().tabAccountInfo.lUserScore, 6000);
    EXPECT_EQ(session->GetMeUserItem()->wTableID, myTable);
    EXPECT_TRUE(showsCoins(*game));

    hear(MDM_GR_USER, SUB_GR_USER_SCORE, CMD_GR_MobileUserScore{me, {4000}});
    // From here the room is a practice room. The score 1 reaches the table record, while the
    // account keeps the 4000 from before.
    hear(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, CMD_GR_ConfigServer{8, 6, yl::GAME_GENRE_EDUCATE});
    hear(MDM_GR_USER, SUB_GR_USER_SCORE, CMD_GR_MobileUserScore{me, {1}});
    EXPECT_EQ(user().tabAccountInfo.lUserScore, 4000);
    EXPECT_EQ(session->GetMeUserItem()->lScore, 1);
}

TEST_F(RoomSession, SystemMessagesToastReachTheGameOrEndTheStay) {
    sitDown();
    // The type decides what happens. 515 is 0x0200 + 3 and toasts, 0x0100 leaves, and 0x0300 does
    // both. 501 is 0x0100 + 245 and still goes to the game, so testing that one bit would be
    // wrong.
    const struct {
        std::uint16_t type;
        bool toasts;
        bool leaves;
    } cases[] = {
        {8, false, false}, {501, false, false}, {515, true, false}, {0x0100, false, true}, {0x0300, true, true}};
    for (const auto& [type, toasts, leaves] : cases) {
        const std::string text = fmt::format("message {}", type);
        SCOPED_TRACE(text);
        hear(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, CMD_GF_SystemMessage{type, 0, text});
        // The text contains the type, so a toast left from an earlier round cannot match.
        EXPECT_EQ(toast() == text, toasts);
        EXPECT_EQ(takeCalls(), leaves ? Calls{} : Calls{fmt::format("system {}", type)});
        EXPECT_EQ(lobby->takeCalls(), leaves ? Calls{"switch"} : Calls{});
    }
    // 515 leaves as an action message, although as a system message above it went on to the game.
    hear(MDM_GF_FRAME, SUB_GF_ACTION_MESSAGE, CMD_GF_ActionMessage{515});
    hear(MDM_GF_FRAME, SUB_GF_PAOMADENG_SYSTEM_MESSAGE, CMD_GR_SendMessage{4});
    EXPECT_EQ(lobby->takeCalls(), (Calls{"switch", "exit"}));
}

TEST_F(RoomSession, ChatComesOnlyFromTheOwnTable) {
    sitDown();
    enters(8, {myTable, 3, yl::US_SIT});
    enters(9, {myTable + 1, 3, yl::US_SIT});
    takeCalls();
    // User 8 shares the table, 9 sits at the next one and 10 is unknown. The last two are dropped.
    for (const std::uint32_t sender : {8, 9, 10}) {
        hear(MDM_GF_FRAME, SUB_GF_USER_CHAT, CMD_GF_S_UserChat{sender, "hello"});
    }
    EXPECT_EQ(takeCalls(), Calls{"user8 at 3: hello"});
}

TEST_F(RoomSession, RequestsHaveTheirSizes) {
    sitDown();
    session->SitDown(1, 2);
    session->SendEncrypt("abcd");
    session->sendTextChat("abc");
    session->sendTextChat("नम");
    session->sendBrowChat(3);
    session->QueryUserProp();
    session->StandUp(false);
    // Too long to send: the call says so, and the eighth request adds no size to the seven below.
    EXPECT_FALSE(session->sendTextChat(std::string(40000, 'a')).sent);
    std::vector<std::size_t> sizes;
    const auto sent = takeSent();
    for (const Sent& request : sent) {
        sizes.push_back(request.body.size());
    }
    // The two texts have 3 and 6 bytes in UTF-8 and their bodies 18 and 24, so a byte of text
    // costs two bytes of body: 12 + 2 * 3 and 12 + 2 * 6.
    EXPECT_THAT(sizes, ElementsAre(74, 25, 18, 24, 6, 8, 5));
    // Standing up names the table still held, 3, and not table 1 that was asked for above.
    EXPECT_EQ(sent.back().body, (Bytes{3, 0, 2, 0, 0}));
}

TEST_F(RoomSession, KeepsThePropListAndUsesWhatWasBought) {
    sitDown();
    const tagPropertyInfo rose{3, yl::PROP_INTERACT, 0, 1};
    const tagPropertyInfo egg{4, yl::PROP_INTERACT, 1, 9};
    // Five items give two props: the repeated rose is merged, and the last two items do not
    // qualify. The egg ends up first although the rose came first.
    hear(MDM_GR_PROPERTY, SUB_GP_LIST_PROPERTY, rose, egg, rose, tagPropertyInfo{5, yl::PROP_INTERACT, 2},
         tagPropertyInfo{6});
    // The extra byte makes the packet invalid, so prop 7 is not added.
    hear(MDM_GR_PROPERTY, SUB_GP_LIST_PROPERTY, tagPropertyInfo{7, yl::PROP_INTERACT}, std::uint8_t{0});
    hear(MDM_GR_PROPERTY, SUB_GR_PROPERTY_BACKPACK_RESULT, CMD_GR_S_BackpackProperty{me, 0, 0xFFFFFFFF, {{6, 3}}});
    // A reference, so the counts read further down are the current ones.
    const auto& props = user().tabPropertyItem;
    ASSERT_EQ(props.size(), 2U);
    EXPECT_EQ(props[0].dwPropID, 4U);
    EXPECT_EQ(props[1].cbPropCount, 6);

    session->SendBuyProp(8, 3, 1, 0);
    hear(MDM_GR_PROPERTY, SUB_GR_GAME_PROPERTY_BUY_RESULT, CMD_GR_S_PropertyBuyResult{3});
    // Entry 0 is the purchase. Its success sends the use that was waiting: from user 7 to user 8,
    // prop 3, one piece.
    EXPECT_EQ(takeSent().at(1).body, (Bytes{7, 0, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0, 1, 0}));

    hear(MDM_GR_PROPERTY, SUB_GR_PROPERTY_USE_RESULT, CMD_GR_S_PropertyUse{me, 8, 3, 5});
    // User 8 is the sender here, so 99 is his remaining count. The own count stays at the 5 of the
    // line before.
    hear(MDM_GR_PROPERTY, SUB_GR_PROPERTY_USE_RESULT, CMD_GR_S_PropertyUse{8, me, 3, 99});
    step(1);
    EXPECT_EQ(props[1].cbPropCount, 5);
    EXPECT_EQ(takeCalls(), (Calls{"prop 3 from 7 to 8", "prop 3 from 8 to 7"}));
}

// Saves a small real file per clip and reports it at once, but leaves the end of playing to the
// test, which calls finish when it wants a clip to end.
class ScriptedVoiceKit : public VoiceKit {
public:
    // Replaced whenever a clip starts, so a test that needs an earlier callback must copy it
    // first.
    std::function<void()> finish;

    /// Each clip is a file of the download folder, as the recorder leaves it.
    int pieces = 0;

    void saveRecordFile(InputStream body, std::function<void(VoiceClip)> onSaved) override {
        ++pieces;
        // The body starts with the sender's id; value() throws if the packet is too short for it.
        const std::uint32_t sender = body.readdword().value();
        const std::string name = fmt::format("clip{}", ++clips_);
        files().write(name, "RIFF");
        onSaved({sender, name});
    }
    bool startPlayVoice(const std::string&, std::function<void()> onFinished) override {
        finish = std::move(onFinished);
        return true;
    }
    void stopPlayVoice() override {}
    void finishPlayVoice() override {}

private:
    int clips_ = 0;
};

TEST_F(RoomSession, VoiceClipsPlayInTurnAndOneThatHangsIsEnded) {
    sitDown();
    const auto kit = std::make_shared<ScriptedVoiceKit>();
    session->voice().setKit(kit);
    for (const std::uint32_t sender : {99U, me, me}) {
        hear(MDM_GF_FRAME, SUB_GF_USER_VOICE, sender);
    }
    // A copy, since the start of clip2 overwrites the member.
    const auto finishFirst = kit->finish;
    finishFirst();
    // The second call is a late echo of clip1 and must not end clip2, which is playing by now.
    finishFirst();
    EXPECT_EQ(takeCalls(), (Calls{"start clip1", "end clip1", "start clip2"})) << "the stranger's was never saved";
    // Nobody finishes clip2, so the session's own time limit has to end it within these 22.1
    // seconds.
    step(22.1);
    EXPECT_EQ(takeCalls(), Calls{"end clip2"});
}

TEST_F(RoomSession, AClipThatWillNotPlayLeavesNothingBehind) {
    sitDown();
    enters(8, {myTable, 3, yl::US_SIT});
    enters(9, {myTable + 1, 3, yl::US_SIT});
    takeCalls();
    const auto kit = std::make_shared<ScriptedVoiceKit>();
    session->voice().setKit(kit);
    // Looks at the disk, because a clip that is dropped must take its file with it.
    const auto kept = [](std::string_view name) { return isFile(Path(files().writablePath()) / name); };
    // A stranger and a player of another table have nothing saved; of the table mates the first plays, two wait.
    for (const std::uint32_t sender : {99U, 9U, me, 8U, me}) {
        hear(MDM_GF_FRAME, SUB_GF_USER_VOICE, sender);
    }
    EXPECT_EQ(kit->pieces, 3);
    EXPECT_EQ(takeCalls(), Calls{"start clip1"});
    moves(8, {yl::INVALID_TABLE, yl::INVALID_CHAIR, yl::US_NULL});
    takeCalls();
    // Clip2 is next, but user 8 has gone, so it is deleted unplayed. Clip3 is not started by this
    // step.
    kit->finish();
    EXPECT_FALSE(kept("clip2")) << "its sender left before its turn";
    EXPECT_TRUE(kept("clip3")) << "it waits for the next arrival";
    // This arrival is saved as clip4 and sets the queue going again, which starts clip3.
    hear(MDM_GF_FRAME, SUB_GF_USER_VOICE, me);
    EXPECT_EQ(takeCalls(), (Calls{"end clip1", "start clip3"}));
    session->voice().clearVoiceQueue();
    EXPECT_FALSE(kept("clip3")) << "the one playing";
    EXPECT_FALSE(kept("clip4")) << "the one waiting";
}

TEST_F(RoomSession, OneWithoutAConnectionDrivesAGameAndDisturbsNoLink) {
    const auto replay = std::make_shared<GameFrameEngine>(SessionManager::getInstance());
    // In video mode the session takes the user with dwVideoUserID as its own, here 40 and not the
    // account's user.
    user().bVideo = true;
    user().dwVideoUserID = 40;
    replay->users().store({userAt(40, {1, 5, yl::US_PLAYING})});
    replay->setOwnSeat(1, 5);
    replay->setChairCount(6);
    auto* shown = scene().add<PlainGame>(replay.get(), nullptr);
    replay->setViewFrame(shown);

    const auto packet = makePacket(MDM_GF_FRAME, SUB_GF_GAME_SCENE);
    InputStream body(packet.build());
    replay->onSocketEvent(MDM_GF_FRAME, SUB_GF_GAME_SCENE, body);
    // Status 0, because no status message came before the scene.
    EXPECT_EQ(shown->calls, Calls{"scene 0"});
    EXPECT_EQ(shown->GetMeUserItem()->dwUserID, 40U);
    EXPECT_FALSE(shown->SendData(1));
    // The fixture's session still has its link after the replay failed to send.
    EXPECT_TRUE(session->isSocketServer());
}

TEST_F(RoomSession, OneGivenALoginPartOfItsOwnWorksOnThatPartAlone) {
    LoginState login;
    login.bVideo = true;
    login.dwVideoUserID = 41;
    // The flag is set in both places, so that clearing the wrong one would show.
    login.bWaitQuit = true;
    user().bWaitQuit = true;
    const auto other = std::make_shared<GameFrameEngine>(SessionManager::getInstance(), login);
    other->onInitData();
    EXPECT_FALSE(login.bWaitQuit);
    EXPECT_TRUE(user().bWaitQuit);
    other->users().store(UserItem{userAt(41, {1, 2, yl::US_SIT})});
    // The account's own user sits at the table too; picking him would mean that the session read
    // the shared state.
    other->users().store(UserItem{userAt(user().tabAccountInfo.dwUserID, {1, 3, yl::US_SIT})});
    ASSERT_TRUE(other->GetMeUserItem());
    EXPECT_EQ(other->GetMeUserItem()->dwUserID, 41U);
}

TEST_F(RoomSession, HandsOnMainCommandsThatItDoesNotKnow) {
    std::vector<int> subs;
    const auto listening =
        session->onOtherCommand.connect([&](InputStream packet) { subs.push_back(packet.getsub()); });
    hear(MDM_GR_PERSONAL_TABLE, 5);
    // The main command is one the session handles itself, so an unfamiliar sub command under it is
    // not passed on.
    hear(MDM_GR_USER, 6);
    EXPECT_THAT(subs, ElementsAre(5));
}

} // namespace
} // namespace zandrel
