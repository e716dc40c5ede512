/*
 * Drives a sandbox server over real links as a client would, and checks the rummy room's message
 * order, the return of a seat after a cut link, and what balance and private rooms allow. A lobby
 * logon gives the user id and password with which the room is entered. After that, send writes a
 * request, and listen moves time on and collects the answers for messages and all to read. Each
 * listen first empties what the one before it collected, so a check must read its answers before
 * the next listen. Commands through server.run rig the hands, rooms and balances; those that
 * change the account follow the logon.
 */
#include "sandbox/rummy/RummyServer.h"

#include "engine/io/ChannelCipher.h"
#include "engine/io/TcpClient.h"
#include "protocol/BankRecords.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_GameServer.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Private.h"
#include "protocol/Codec.h"
#include "protocol/LogonRecords.h"
#include "protocol/ShopRecords.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/private/PrivateRooms.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {
namespace {

using namespace zandrel::rummy;
using testing::ElementsAre;
using testing::IsEmpty;

using Message = std::pair<std::uint16_t, std::uint16_t>;

/// A bare link, which keeps what arrives in order.
struct Link {
    // The callback that connect installs holds a reference to this Link, so a Link must stay where
    // it is for as long as its connection can deliver events.
    TcpClient tcp;
    std::vector<Bytes> received;

    // Reduces each packet to its main and sub ids in order of arrival, so that a test can match a
    // whole sequence, bodies aside.
    std::vector<Message> messages() const {
        std::vector<Message> found;
        for (const Bytes& packet : received) {
            const InputStream in(packet);
            found.emplace_back(in.getmain(), in.getsub());
        }
        return found;
    }
    // Decodes just the packets with these ids, in order of arrival. The caller names the Record
    // that belongs to the ids, since nothing here checks that they fit. Without a match the list
    // is empty, and at(0) on it then throws and fails the test.
    template <typename Record>
    std::vector<Record> all(std::uint16_t main, std::uint16_t sub) const {
        std::vector<Record> found;
        for (const Bytes& packet : received) {
            if (InputStream in(packet); in.getmain() == main && in.getsub() == sub) {
                found.push_back(read_netdata<Record>(in));
            }
        }
        return found;
    }
};

/// The order of the room server's messages, on which the client's sessions rely.
class RummyRoom : public WithSandbox<RuntimeTest> {
protected:
    // Takes the first rummy room that the catalog lists. The catalog's other rummy rooms, such as
    // the private room 21 that two tests add later, are passed to logOnToRoom by name.
    RummyRoom() {
        for (const auto& listed : server.get<Catalog>().rooms()) {
            if (listed.wKindID == KIND_ID && !room) {
                room = listed;
            }
        }
    }

    // The cipher starts on the connect answer, so every later packet in either direction passes
    // through it. Events of other kinds, such as a close, are ignored.
    void connect(Link& link, std::uint16_t port) {
        link.tcp.open("127.0.0.1", port, [&link](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                link.tcp.startCipher(
                    makeChannelCipher(toCipherBlock(settings().channelKey), toCipherBlock(settings().channelVector)));
            } else if (event.kind == TcpEvent::Kind::Packet) {
                link.received.push_back(event.packet);
            }
        });
        // This wait lets the connect answer arrive and the cipher start, so that the caller can
        // send as soon as connect returns.
        listen(link);
    }
    /// What arrives in that time, and only that.
    void listen(Link& link, double seconds = 0.1) {
        // Cleared at the start and not at the end, so the packets stay readable after the call.
        // Events reach the link only through the dispatch below: while a test listens to one link,
        // what another has received does not change.
        link.received.clear();
        for (double waited = 0; waited < seconds; waited += 0.1) {
            step(0.1);
            link.tcp.dispatch(1000);
        }
    }
    // Writes the header and then the bodies in turn; with no body, as for a draw or a drop, the
    // packet is the header alone. The answer shows only after a listen.
    template <typename... Body>
    void send(Link& link, std::uint16_t main, std::uint16_t sub, const Body&... body) {
        link.tcp.write(makePacket(main, sub, body...).build());
    }

    // For tests that need just the account: the link goes away on return, and the record is enough
    // to enter a room.
    CMD_MB_LogonSuccess logOnToLobby() {
        Link lobby;
        return logOnToLobby(lobby);
    }
    /// Keeps the link open, for the requests of the lobby.
    CMD_MB_LogonSuccess logOnToLobby(Link& lobby) {
        connect(lobby, settings().LOGONPORT);
        // The machine id is the same each time, so a second logon in a test reaches the same
        // account. The test of the cut link relies on this.
        send(lobby, MDM_MB_LOGON, SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = "machine"});
        listen(lobby);
        const auto replies = lobby.all<CMD_MB_LogonSuccess>(MDM_MB_LOGON, SUB_MB_LOGON_SUCCESS);
        // Without an answer the record is a default one, so a test that goes on from it can check
        // dwUserID first.
        return replies.empty() ? CMD_MB_LogonSuccess{} : replies.front();
    }
    void logOnToRoom(Link& link, const CMD_MB_LogonSuccess& account) { logOnToRoom(link, account, *room); }
    // Needs the record of an earlier lobby logon, for its password. On return, the link holds the
    // room's answer to the logon and nothing older.
    void logOnToRoom(Link& link, const CMD_MB_LogonSuccess& account, const tagGameServer& server) {
        connect(link, server.wServerPort);
        send(link, MDM_GR_LOGON, SUB_GR_LOGON_MOBILE,
             CMD_GR_LogonMobile{
                 .wGameID = KIND_ID, .dwUserID = account.dwUserID, .szDynamicPassword = account.szDynamicPass});
        listen(link);
    }

    // Empty when the catalog lists no rummy room; the tests dereference it without asking.
    std::optional<tagGameServer> room;
};

TEST_F(RummyRoom, SeatsThePlayerUnaskedAndDealsInTheOrderThatTheClientExpects) {
    server.run("rummy bots 2");
    server.run("rummy first 1");
    const auto account = logOnToLobby();
    ASSERT_NE(account.dwUserID, 0U);
    Link link;
    logOnToRoom(link, account);

    // Three entries: the player and the two computer players set above.
    constexpr Message enter{MDM_GR_USER, SUB_GR_USER_ENTER};
    EXPECT_THAT(link.messages(),
                ElementsAre(Message{MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS}, Message{MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER},
                            Message{MDM_GR_CONFIG, SUB_GR_CONFIG_FINISH}, enter, enter, enter,
                            Message{MDM_GR_STATUS, SUB_GR_TABLE_INFO}, Message{MDM_GR_LOGON, SUB_GR_LOGON_FINISH},
                            Message{MDM_GR_USER, SUB_GR_USER_STATUS}));
    const auto users = link.all<tagMobileUserInfoHead>(MDM_GR_USER, SUB_GR_USER_ENTER);
    // The player's own entry comes first and still shows no table. The seat follows in a status
    // message after the logon has finished, though the client never asked for one.
    EXPECT_EQ(std::tuple(users[0].dwUserID, users[0].wTableID, users[0].cbUserStatus),
              std::tuple(account.dwUserID, yl::INVALID_TABLE, yl::US_FREE));
    const auto seated = link.all<CMD_GR_UserStatus>(MDM_GR_USER, SUB_GR_USER_STATUS).at(0);
    EXPECT_EQ(std::tuple(seated.dwUserID, seated.UserStatus.cbUserStatus), std::tuple(account.dwUserID, yl::US_SIT));

    // The room sends the game's status and scene only in answer to this request.
    send(link, MDM_GF_FRAME, SUB_GF_GAME_OPTION, CMD_GF_GameOption{});
    listen(link);
    EXPECT_THAT(link.messages(),
                ElementsAre(Message{MDM_GF_FRAME, SUB_GF_GAME_STATUS}, Message{MDM_GF_FRAME, SUB_GF_GAME_SCENE}));

    listen(link, 3.5);
    constexpr Message status{MDM_GR_USER, SUB_GR_USER_STATUS};
    // One status for each of the three seats, all before the start of the hand.
    EXPECT_THAT(link.messages(), ElementsAre(Message{MDM_GF_GAME, SUB_S_STARTING}, status, status, status,
                                             Message{MDM_GF_GAME, SUB_S_GAME_START}, Message{MDM_GF_GAME, SUB_S_SORT}));
    for (const auto& playing : link.all<CMD_GR_UserStatus>(MDM_GR_USER, SUB_GR_USER_STATUS)) {
        EXPECT_EQ(playing.UserStatus.cbUserStatus, yl::US_PLAYING);
    }
    const auto start = link.all<CMD_S_GameStart>(MDM_GF_GAME, SUB_S_GAME_START).at(0);
    ASSERT_NE(start.cbStarCard[0], 0) << "the first hand has a toss";
    // The deal and the toss take that long on the client.
    listen(link, 7.4 - 0.5);
    // A computer player who drew too early would show up here.
    EXPECT_THAT(link.messages(), IsEmpty());
    // Then the computer player who begins draws.
    listen(link, 3);
    EXPECT_THAT(link.messages(), testing::Contains(testing::AnyOf(Message{MDM_GF_GAME, SUB_S_DEAL_CARD},
                                                                  Message{MDM_GF_GAME, SUB_S_GET_CARD})));
}

TEST_F(RummyRoom, KeepsTheSeatOfALinkCutInAHandAndRestoresIt) {
    server.run("rummy bots 1");
    // Fixes the player's thirteen cards; with the open 8C and the first turn below, the draw later
    // on has a known result.
    server.run("rummy hand me 2S 3S 4S 5S 9H TH QH J1 QD KD 6C 7C QC");
    server.run("rummy open 8C");
    server.run("rummy first me");
    Link link;
    logOnToRoom(link, logOnToLobby());
    send(link, MDM_GF_FRAME, SUB_GF_GAME_OPTION, CMD_GF_GameOption{});
    // Long enough for the announcement, the deal and the toss to pass, so that the draw below
    // falls in the player's turn.
    listen(link, 12);
    send(link, MDM_GF_GAME, SUB_C_GET_CARD);
    listen(link);
    ASSERT_EQ(link.all<CMD_S_GetCard>(MDM_GF_GAME, SUB_S_GET_CARD).size(), 1U);
    link.tcp.close();
    // Gives the server time to notice the closed link before the player logs on again.
    listen(link);

    const auto account = logOnToLobby();
    // The lobby's answer names the room that still holds the seat, which is how a client knows
    // where to return.
    EXPECT_EQ(std::tuple(account.dwLockKindID, account.dwLockServerID), std::tuple(KIND_ID, room->wServerID));
    Link again;
    logOnToRoom(again, account);
    const auto own = again.all<tagMobileUserInfoHead>(MDM_GR_USER, SUB_GR_USER_ENTER).at(0);
    // Unlike a first entry, the player's own record already has the table and the playing status,
    // so no status message follows to seat them.
    EXPECT_EQ(std::tuple(own.dwUserID, own.wTableID != yl::INVALID_TABLE, own.cbUserStatus),
              std::tuple(account.dwUserID, true, yl::US_PLAYING));
    EXPECT_THAT(again.all<CMD_GR_UserStatus>(MDM_GR_USER, SUB_GR_USER_STATUS), IsEmpty());

    send(again, MDM_GF_FRAME, SUB_GF_GAME_OPTION, CMD_GF_GameOption{});
    listen(again);
    const auto scene = again.all<CMD_S_StatusPlay>(MDM_GF_FRAME, SUB_GF_GAME_SCENE).at(0);
    EXPECT_EQ(again.all<CMD_GF_GameStatus>(MDM_GF_FRAME, SUB_GF_GAME_STATUS).at(0).cbGameStatus, GAME_STATUS_PLAY);
    EXPECT_EQ(std::ranges::count_if(scene.cbFinishCard, [](std::uint8_t card) { return card != 0; }), MAX_COUNT);
    EXPECT_EQ(scene.cbLastCard, 0x18) << "the taken 8 of clubs";
    // Nobody has finished, and the turn is still the player's: the cut neither ended the hand nor
    // passed the turn on.
    EXPECT_EQ(scene.wFinishUser, yl::INVALID_CHAIR);
    EXPECT_EQ(scene.wCurrentUser, own.wChairID);
    EXPECT_EQ(scene.cbDealCardpoolCount, 0);
}

// While the player's hand is in play, neither a withdrawal nor the safe box may take what that hand can still cost, 80
// points at the table's point value: from the hand's announcement until the player has paid, here by a drop.
TEST_F(RummyRoom, AHandInPlayKeepsWhatItCanStillCostInTheBalance) {
    server.run("rummy bots 1");
    server.run("rummy calm");
    server.run("rummy first me");
    Link lobby;
    const auto account = logOnToLobby(lobby);
    const std::int64_t stake = mostAHandCosts(room->lCellScore);
    // The balance is 700 hundredths, or 7 rupees, above what the hand can cost. So 7 rupees may
    // leave during the hand, while 8 rupees or 701 hundredths may not.
    server.run(fmt::format("account score {}", stake + 700));
    server.run("account payTotal 50000");
    server.run("account state.bank.password secret");
    // A reference to the server's own account, so each later read of score and insure sees the
    // current values.
    const Account& player = *server.accounts().find(account.dwUserID);
    // Takes whole rupees, while save below takes hundredths. Gives an empty text on success, the
    // server's reason on a refusal, and "no answer" when nothing came, so silence cannot pass for
    // success.
    const auto withdraw = [&](std::int32_t rupees) {
        send(lobby, MDM_GP_PROPERTY, SUB_GP_ASK_WITHDRAW,
             CMD_GP_C_AskWithdraw{.dwUserID = account.dwUserID,
                                  .nAmount = rupees,
                                  .cbDrawMode = yl::enDrawMode_upi,
                                  .szUPI = "asha@okbank",
                                  .szDynamicPass = account.szDynamicPass});
        listen(lobby);
        const auto results = lobby.all<CMD_GP_C_AskWithdrawResult>(MDM_GP_PROPERTY, SUB_GP_ASK_WITHDRAW_RESULT);
        return results.empty()         ? std::string("no answer")
               : results[0].bSuccessed ? std::string()
                                       : results[0].szDescribeString;
    };
    // An empty text means only that no refusal came. That the money did move is shown by the
    // balances compared at the end of the test.
    const auto save = [&](std::int64_t hundredths) {
        send(lobby, MDM_GP_USER_SERVICE, SUB_GP_USER_SAVE_SCORE, CMD_GP_UserSaveScore{account.dwUserID, hundredths});
        listen(lobby);
        const auto refused = lobby.all<CMD_GP_UserInsureFailure>(MDM_GP_USER_SERVICE, SUB_GP_USER_INSURE_FAILURE);
        return refused.empty() ? std::string() : refused[0].szDescribeString;
    };
    const std::string held =
        "A hand in play still holds part of your balance. Choose a smaller amount, or wait until the hand ends.";

    Link table;
    logOnToRoom(table, account);
    send(table, MDM_GF_FRAME, SUB_GF_GAME_OPTION, CMD_GF_GameOption{});
    // Short enough to stop between the announcement and the deal, the earliest moment at which the
    // stake must be held.
    listen(table, 1.5);
    ASSERT_THAT(table.messages(), testing::Contains(Message{MDM_GF_GAME, SUB_S_STARTING}));
    EXPECT_EQ(withdraw(8), held) << "announced, not yet dealt";
    listen(table, 12);
    ASSERT_EQ(table.all<CMD_S_GameStart>(MDM_GF_GAME, SUB_S_GAME_START).size(), 1U);
    EXPECT_EQ(withdraw(8), held);
    EXPECT_EQ(save(701), held);
    // Takes exactly the 700 above the stake. From here on even a single hundredth is refused.
    EXPECT_EQ(withdraw(7), "");
    EXPECT_EQ(save(1), held);
    EXPECT_EQ(player.score, stake);

    // The drop has paid what the hand cost, and the rest is the player's again.
    send(table, MDM_GF_GAME, SUB_C_DROP);
    listen(table);
    // The drop costs its fixed points at the table's point value, and the whole remainder can then
    // go into the safe box, down to a score of zero.
    const std::int64_t left = stake - FIRST_DROP_POINTS * room->lCellScore;
    ASSERT_EQ(player.score, left);
    EXPECT_EQ(save(left), "");
    EXPECT_EQ(std::pair(player.score, player.insure), std::pair(std::int64_t{0}, left));
}

// A room is made only at a point value that the room's parameters offer, as the create dialog does; one that is not
// offered, such as a negative one that would pay the losers, makes no room and costs no diamond.
TEST_F(RummyRoom, APrivateRoomIsMadeOnlyAtAnOfferedPointValue) {
    server.run(R"(catalog rooms.21 {"szServerName": "Private", "wServerType": 5, "wServerLevel": 2})");
    const auto privateRoom = server.get<Catalog>().room(21);
    ASSERT_TRUE(privateRoom);
    const auto account = logOnToLobby();
    // Covers the 80 points of a hand even at the highest value tried: 80 times 100000 is 8000000.
    // A refusal is therefore not for want of balance.
    server.run("account score 10000000");
    const Account& player = *server.accounts().find(account.dwUserID);
    Link link;
    logOnToRoom(link, account, *privateRoom);
    const auto create = [&](std::int64_t cellScore) {
        send(link, MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE,
             CMD_GR_CreateTable{.lCellScore = cellScore, .dwDrawCountLimit = 5, .wJoinGamePeopleCount = 2});
        listen(link);
        const auto refused = link.all<CMD_GR_CreateFailure>(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_FAILURE);
        return refused.empty() ? std::string() : refused[0].szDescribeString;
    };
    const auto diamonds = player.state["diamond"].integer();
    // Negative values, zero, and positive ones below and above the offered 1000. The first is that
    // same value with its sign turned.
    for (const std::int64_t cellScore : {-1000LL, -1LL, 0LL, 5LL, 500LL, 100000LL}) {
        EXPECT_EQ(create(cellScore), "That point value is not offered for a room.") << cellScore;
    }
    EXPECT_EQ(player.state["diamond"].integer(), diamonds);
    EXPECT_THAT(server.get<PrivateRooms>().all(), IsEmpty());
    EXPECT_EQ(create(1000), "");
    ASSERT_EQ(server.get<PrivateRooms>().all().size(), 1U);
    EXPECT_EQ(server.get<PrivateRooms>().all().front().cellScore, 1000);
}

// A player whose table plays a room's series is refused a new room, at no cost; one who sits down in another room in
// the middle of a hand leaves it given back, as a dismissal gives a hand back, since the first room's standings never
// see it. The first room keeps the player's seat.
TEST_F(RummyRoom, APlayerWhoseTablePlaysASeriesIsRefusedARoomAndLeavesAHandForAnotherGivenBack) {
    server.run(R"(catalog rooms.21 {"szServerName": "Private", "wServerType": 5, "wServerLevel": 2})");
    server.run("rummy bots 1");
    server.run("rummy calm");
    const auto privateRoom = server.get<Catalog>().room(21);
    ASSERT_TRUE(privateRoom);
    const auto account = logOnToLobby();
    server.run("account score 10000000");
    server.run("private open players 2");
    // Still read after the player's own room is added, so the test relies on all() keeping its
    // rooms in place as it grows.
    const PrivateRoom& friends = server.get<PrivateRooms>().all().back();
    const Account& player = *server.accounts().find(account.dwUserID);
    Link link;
    logOnToRoom(link, account, *privateRoom);
    const auto create = [&] {
        send(link, MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE,
             CMD_GR_CreateTable{.lCellScore = 1000, .dwDrawCountLimit = 5, .wJoinGamePeopleCount = 2});
        listen(link);
        const auto refused = link.all<CMD_GR_CreateFailure>(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_FAILURE);
        return refused.empty() ? std::string() : refused[0].szDescribeString;
    };
    ASSERT_EQ(create(), "");
    const PrivateRoom& own = server.get<PrivateRooms>().all().back();
    send(link, MDM_GF_FRAME, SUB_GF_GAME_OPTION, CMD_GF_GameOption{});
    listen(link, 12);
    ASSERT_EQ(link.all<CMD_S_GameStart>(MDM_GF_GAME, SUB_S_GAME_START).size(), 1U);
    // Read after the first room is made, so that the comparison below measures the refused request
    // alone.
    const auto diamonds = player.state["diamond"].integer();

    EXPECT_EQ(create(), "You still have a seat in an open private room. Enter it again by its number, or wait until it "
                        "ends.");
    EXPECT_EQ(player.state["diamond"].integer(), diamonds);
    // The newest room is still the player's own, so the refusal added none behind it.
    EXPECT_EQ(server.get<PrivateRooms>().all().back().number, own.number);

    send(link, MDM_GR_USER, SUB_GR_USER_SITDOWN, CMD_GR_UserSitDown{.wTableID = friends.tableId});
    listen(link);
    ASSERT_THAT(friends.seated, ElementsAre(player.userId));
    // The full balance is back in the middle of a hand: no drop was charged, and the hand does not
    // count as played in the first room.
    EXPECT_EQ(player.score, 10000000);
    EXPECT_EQ(own.played, 0U);
    EXPECT_THAT(own.seated, ElementsAre(player.userId));
}

} // namespace
} // namespace zandrel::sandbox
