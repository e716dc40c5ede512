#include "engine/io/TcpClient.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_TicketServer.h"
#include "protocol/CommonRecords.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/core/Scenario.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel::sandbox {
namespace {

using namespace CMD_TicketServer;

/// Bare packets to the lottery of a sandbox with a save; each answer comes with the save as it stood when the answer
/// arrived, which is all that a kill of the sandbox's process at that moment would leave.
class LotteryServerTest : public RuntimeTest {
protected:
    struct Heard {
        std::uint16_t sub = 0;
        Json message;
        std::string save;
    };

    LotteryServerTest() { start(); }

    /// A new sandbox from the save as the file holds it.
    void start() {
        client.close();
        login.close();
        sandbox.reset();
        sandbox = launchSandbox(clock, {.saveFile = saveFile()}, {}, [](const std::string&) {});
        if (sandbox->accounts().all().empty()) {
            sandbox->accounts().create().dynamicPass = "pass";
        }
    }

    /// As a kill of the process: the save is what it was at that moment, whatever the sandbox did after.
    void killAndStartFrom(const std::string& save) {
        client.close();
        login.close();
        sandbox.reset();
        ASSERT_TRUE(writeFile(saveFile(), save));
        start();
    }

    Path saveFile() const { return folder.path() / "saved.json"; }
    Account& player() { return sandbox->accounts().all().front(); }

    void frame() override {
        sandbox->settle();
        RuntimeTest::frame();
        client.dispatch(64);
        login.dispatch(64);
    }

    /// As the lobby does on its link: a query with the credential, which makes the link the player's.
    void logIn() {
        login.open("127.0.0.1", sandbox->login().port(), [this](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                login.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
                login.write(makePacket(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE,
                                       CMD_GP_Credentials{player().userId, player().dynamicPass})
                                .build());
            }
        });
        step(0.1);
    }

    /// Opens a link and greets the lottery, which tells the open term and settles what was drawn meanwhile.
    void enter() {
        if (!login.isOpen()) {
            logIn();
        }
        greet();
        const Heard* scene = find(SUB_TICKET_SCENCE);
        ASSERT_TRUE(scene);
        openTerm = readScene(scene->message).current;
    }

    void greet() {
        std::uint16_t port = 0;
        for (const auto& [name, each] : sandbox->ports()) {
            port = name == "lottery" ? each : port;
        }
        heard.clear();
        client.open("127.0.0.1", port, [this](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                client.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
            } else if (!event.packet.empty()) {
                InputStream packet(event.packet);
                heard.push_back({packet.getsub(), readJsonBody(packet), readFile(saveFile()).value_or("")});
            }
        });
        step(0.1);
        ask(SUB_USER_GET_INFO, Json::object({{"userID", player().userId}}));
    }

    void leave() {
        client.close();
        step(0.1);
    }

    void ask(std::uint16_t sub, const Json& message) {
        heard.clear();
        client.write(makeTicketPacket(sub, message).build());
        step(0.1);
    }

    /// One note on the first digit.
    void bet(int digit) {
        Json order = toJson(TermBets{openTerm, {Bet{AREA_A, 1, {digit}}}});
        ask(SUB_USER_BUY_TICKET, order.set("userID", player().userId).set("pwd", "pass"));
        const Heard* answer = find(SUB_USER_BUY_TICKET_RESULT);
        ASSERT_TRUE(answer);
        ASSERT_EQ(readBuyResult(answer->message).code, BUY_DONE);
    }

    void draw(const char* digits) {
        heard.clear();
        sandbox->run(fmt::format("lottery draw {}", digits));
        step(0.1);
    }

    const Heard* find(std::uint16_t sub) const {
        const auto found = std::ranges::find(heard, sub, &Heard::sub);
        return found == heard.end() ? nullptr : &*found;
    }

    std::vector<TicketRecord> records() const {
        const Heard* results = find(SUB_USER_TICKET_RESULT);
        return results ? readRecords(results->message) : std::vector<TicketRecord>{};
    }

    CipherBlock block(std::string_view name) const {
        CipherBlock bytes{};
        std::ranges::copy(sandbox->setting(name), bytes.begin());
        return bytes;
    }

    TemporaryFolder folder;
    std::unique_ptr<Sandbox> sandbox;
    TcpClient client;
    TcpClient login;
    std::vector<Heard> heard;
    Term openTerm;
};

// Bets that all lose move no money, and the draw's result still leaves only once the save holds the drawn term and the
// settled bets; started again from that save, the sandbox neither draws the term again nor settles the bets again.
TEST_F(LotteryServerTest, ALosingDrawIsSavedBeforeItIsToldAndIsNeverDrawnAgain) {
    enter();
    bet(7);
    const Term drawn = openTerm;
    const auto paid = player().score;
    draw("0 0 0");
    const Heard* result = find(SUB_USER_TICKET_RESULT);
    ASSERT_TRUE(result);
    ASSERT_EQ(records().size(), 1U);
    EXPECT_EQ(records().front().score, 0);

    const auto saved = Json::parse(result->save).value_or(Json());
    const Json& history = saved["state"]["lottery"]["history"];
    ASSERT_GT(history.size(), 0U);
    EXPECT_EQ(std::tuple(history[0]["day"].integer(), history[0]["index"].integer()),
              std::tuple(drawn.day, drawn.index));
    EXPECT_EQ(history[0]["digit"], Json::array({0, 0, 0}));
    EXPECT_EQ(saved["accounts"][0]["state"]["lottery"], Json::array());

    killAndStartFrom(result->save);
    // Past the term's own time, when a sandbox that had not drawn it would.
    clock.advance(30 * 60);
    enter();
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(player().score, paid);
    ask(SUB_USER_GET_HISTORY, Json::object());
    const Heard* answer = find(SUB_USER_GET_HISTORY_RESULT);
    ASSERT_TRUE(answer);
    const auto entries = readHistory(answer->message);
    EXPECT_EQ(std::ranges::count(entries, drawn, &HistoryEntry::term), 1);
    const auto entry = std::ranges::find(entries, drawn, &HistoryEntry::term);
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->digit, (Draw{0, 0, 0}));
}

// A player who is away when their term is drawn is settled when they come back, on the digits drawn, however many
// terms have been drawn since and whether or not their balance could hold the win at first.
TEST_F(LotteryServerTest, ABetIsSettledOnTheDigitsDrawnLongAfterItsTermHasLeftTheHistory) {
    constexpr std::int64_t win = 100'00;
    for (const bool fullAtTheDraw : {false, true}) {
        SCOPED_TRACE(fullAtTheDraw ? "a balance that cannot hold the win at the draw" : "a player who is away");
        enter();
        bet(7);
        const Term drawn = openTerm;
        std::int64_t filled = 0;
        if (fullAtTheDraw) {
            filled = std::numeric_limits<std::int64_t>::max() - player().score - win + 1;
            ASSERT_TRUE(sandbox->ledger().post(player(), filled, "a test's fill"));
        } else {
            leave();
        }
        const auto before = player().score;
        draw("7 5 1");
        EXPECT_TRUE(std::ranges::all_of(records(), [](const TicketRecord& record) { return record.betArr.empty(); }));
        EXPECT_EQ(player().score, before);
        if (fullAtTheDraw) {
            leave();
            ASSERT_TRUE(sandbox->ledger().post(player(), -filled, "a test's fill"));
        }
        for (int term = 0; term < 21; ++term) {
            draw("1 7 9");
        }

        const auto back = player().score;
        enter();
        ASSERT_EQ(records().size(), 1U);
        EXPECT_EQ(records().front().term, drawn);
        EXPECT_EQ(records().front().result, (Draw{7, 5, 1}));
        EXPECT_EQ(records().front().score, win);
        EXPECT_EQ(player().score, back + win);
        leave();
    }
}

// The greeting names its player and proves nothing: a link that greets for a player who is not logged in hears
// nothing of their bets or winnings, and is closed once the wait for a proof is over.
TEST_F(LotteryServerTest, AGreetingTellsNothingOfAPlayerWhoIsNotLoggedIn) {
    enter();
    bet(3);
    leave();
    login.close();
    // Past the grace of a link that was lost a moment ago.
    step(11);

    greet();
    step(6);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(client.isOpen());

    // Once logged in again, the same greeting is answered.
    logIn();
    greet();
    const Heard* bets = find(SUB_USER_BET_INFO);
    ASSERT_NE(bets, nullptr);
    EXPECT_NE(bets->message.dump().find(R"("betArr")"), std::string::npos);
}

} // namespace
} // namespace zandrel::sandbox
