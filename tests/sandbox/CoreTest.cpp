/*
 * Tests the sandbox's core through a tiny protocol in which a PING carries a number and a PONG
 * returns it. The fixture runs a packet server, a web action and a real client link in one
 * process, and moves them on in steps of its own clock. Tests give the sandbox text commands that
 * inject faults, send pings or a web request, and compare what arrives, or what the journal
 * recorded. The last tests build a sandbox of their own for scenarios and saved accounts.
 */
#include "engine/io/HttpClient.h"
#include "engine/io/TcpClient.h"
#include "sandbox/core/Scenario.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Echo {
    std::uint16_t value{};

    static constexpr auto fields = descriptors(field("value", &Echo::value));
};

/// `extra` came later: an older server's answer stops before it.
struct Pong {
    std::uint16_t value{};
    // Has to stay last, as only fields at the end of a body can be left off.
    std::optional<std::uint16_t> extra{};

    static constexpr auto fields = descriptors(field("value", &Pong::value), field("extra", &Pong::extra));
};

// The tests take PING as echoMessages[0], so it must stay first. The names are what the fault
// commands refer to.
const std::array echoMessages{MessageType{"PING", 1, 1, Sender::Client, bodyOf<Echo>()},
                              MessageType{"PONG", 1, 2, Sender::Server, bodyOf<Pong>()}};

class SandboxCore : public WithSandbox<RuntimeTest> {
protected:
    // The handlers are set before the client connects. The closing step lets the connect answer
    // arrive, so that the cipher has started before a test writes its first packet.
    SandboxCore() {
        echo.addMessages(echoMessages);
        // The handler always sends 3 as `extra`, which lets a test tell a field the handler filled
        // from one that a fault removed.
        echo.on<Echo>(1, 1, [](Link& link, const Echo& ping) { link.send(1, 2, Pong{ping.value, 3}); });
        server.web().action("echo", [](const WebCall& call) {
            return success(Json::object({{"v", call.params["v"]}}));
        });
        client.open("127.0.0.1", echo.port(), [this](const TcpEvent& event) { take(event); });
        step(0.1);
    }

    // The client's events are handed out only here, so pongs appear only while a test steps.
    void frame() override {
        WithSandbox::frame();
        client.dispatch(64);
    }

    // An event with no packet counts as a lost link and is stored as `lost`. Both lists get one
    // entry for each event after the connect answer.
    void take(const TcpEvent& event) {
        if (event.kind == TcpEvent::Kind::ConnectAnswer) {
            client.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
        } else {
            pongs.push_back(event.packet.empty() ? lost : InputStream(event.packet).readword().value());
            packets.push_back(event.packet);
        }
    }

    // The setting is copied whole, so it must not be longer than a CipherBlock. A shorter one
    // leaves zeros at the end.
    CipherBlock block(std::string_view name) const {
        CipherBlock bytes{};
        std::ranges::copy(server.setting(name), bytes.begin());
        return bytes;
    }

    /// What arrives within `seconds` of the pings 1 and 2.
    std::vector<int> pingTwice(double seconds = 0.5) {
        // Both pings are written before any time passes, so a fault that delays the first can let
        // the second overtake it.
        for (const int value : {1, 2}) {
            client.write(echoMessages[0].make(Json::object({{"value", value}})).build());
        }
        step(seconds);
        // Empties the list too, so that the next call does not see these answers again.
        return std::exchange(pongs, {});
    }

    // Gives "status body", or "no answer" if nothing came within half a second. The password in
    // the query is there for the journal test, which checks that it is never recorded.
    std::string ask() {
        std::string answer = "no answer";
        const auto id = http().send(
            {.url = fmt::format("{}{}?action=echo&v=1&dynamicpass=SECRET", server.web().url(), WebServer::apiPath)},
            [&](const HttpResponse& reply) { answer = fmt::format("{} {}", reply.status, reply.body); });
        step(0.5);
        // The callback writes to a local variable, so the request must not outlive this call.
        http().abort(id);
        return answer;
    }

    // Cannot be mistaken for an answer, since a word lies between 0 and 65535.
    static constexpr int lost = -1;
    // Port 0 lets the system choose a free one, and the client then asks `echo` for it.
    PacketServer& echo = server.listen("echoes", 0);
    TcpClient client;
    std::vector<int> pongs;
    std::vector<Bytes> packets;
};

TEST_F(SandboxCore, FaultsChangeWhatAPacketServerAnswers) {
    // Without a fault the answer is {1, 2}. "once" hits the first match alone: a silent first PONG
    // leaves {2}, and a first PING delayed by 0.2 seconds gives {2, 1}. "reply" changes both
    // answers, "answer" replaces the handler's, and "push" and "raw" put an unasked packet in
    // front. The raw bytes are a header with size 10 and command 1/2, then the word 5. "split" and
    // "join" change only how bytes travel. "cut" must stay last, because it ends the client's one
    // link and nothing here opens it again.
    const std::pair<const char*, std::vector<int>> cases[] = {{"silent echoes", {}},
                                                              {"once silent PONG", {2}},
                                                              {"once delay PING 0.2", {2, 1}},
                                                              {R"(reply PONG {"value": 7})", {7, 7}},
                                                              {R"(once answer PING PONG {"value": 8})", {8, 2}},
                                                              {R"(push PONG {"value": 9})", {9, 1, 2}},
                                                              {"raw echoes 0200 0a00 0100 0200 0500", {5, 1, 2}},
                                                              {R"(malformed PONG pad 3 {"value": 6})", {6, 1, 2}},
                                                              {"malformed PONG fill 255", {65535, 1, 2}},
                                                              {"split echoes 3", {1, 2}},
                                                              {"join echoes", {1, 2}},
                                                              {"cut echoes", {lost}}};
    for (const auto& [command, expected] : cases) {
        server.run(command);
        EXPECT_EQ(pingTwice(), expected) << command;
        server.run("restore");
    }
}

TEST_F(SandboxCore, NullLeavesAnOptionalFieldOffTheEndOfAServersMessage) {
    // "reply" alters the handler's own answer, so a field that is not named keeps its 3. Null
    // takes the field off the body altogether.
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {R"(once reply PONG {"value": 7})", 3},
        {R"(once reply PONG {"extra": null})", std::nullopt},
        {R"(once answer PING PONG {"value": 1, "extra": null})", std::nullopt},
    };
    for (const auto& [command, extra] : cases) {
        server.run(command);
        packets.clear();
        client.write(echoMessages[0].make(Json::object({{"value", 1}})).build());
        step(0.5);
        ASSERT_EQ(packets.size(), 1U) << command;
        InputStream in(packets.front());
        // Two words make 4 bytes, and without `extra` there are 2.
        EXPECT_EQ(in.getlen(), extra ? 4U : 2U) << command;
        EXPECT_EQ(read_netdata<Pong>(in).extra, extra) << command;
    }
}

TEST_F(SandboxCore, ASlowServerKeepsTheOrderOfALinksPacketsAfterItsDelayEnds) {
    // A request that came while the whole server was slow is still handled before one that comes after.
    server.run("delay echoes 0.3");
    client.write(echoMessages[0].make(Json::object({{"value", 1}})).build());
    step(0.1);
    server.run("restore");
    client.write(echoMessages[0].make(Json::object({{"value", 2}})).build());
    // Ping 1 is due 0.3 seconds after it came. By now about 0.2 have passed, so ping 2, sent with
    // no delay in force, still has to wait behind it.
    step(0.1);
    EXPECT_THAT(pongs, IsEmpty());
    step(0.4);
    EXPECT_THAT(std::exchange(pongs, {}), ElementsAre(1, 2));
    // Once those have been handled, the next is answered at once.
    EXPECT_THAT(pingTwice(0.1), ElementsAre(1, 2));
}

TEST_F(SandboxCore, AStoppedSandboxTakesLinksAndRequestsButHandlesThemOnlyWhenItGoesOn) {
    server.run("freeze");
    client.write(echoMessages[0].make(Json::object({{"value", 1}})).build());
    // The system takes a new link and what is sent on it, as it does for a stopped process.
    TcpClient late;
    // Optional, so that a link never answered differs from one answered with status 0.
    std::optional<int> lateStatus;
    std::vector<int> latePongs;
    late.open("127.0.0.1", echo.port(), [&](const TcpEvent& event) {
        if (event.kind == TcpEvent::Kind::ConnectAnswer) {
            lateStatus = event.status;
            late.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
            late.write(echoMessages[0].make(Json::object({{"value", 3}})).build());
        } else if (!event.packet.empty()) {
            latePongs.push_back(InputStream(event.packet).readword().value());
        }
    });
    std::optional<HttpResponse> web;
    http().send({.url = fmt::format("{}{}?action=echo&v=1", server.web().url(), WebServer::apiPath), .timeout = 2},
                [&](const HttpResponse& reply) { web = reply; });
    // The fixture's frame() does not serve `late`, so it is dispatched by hand after each frame.
    // The 150 frames have to last longer than the request's timeout of 2 seconds.
    for (int frame = 0; frame < 150; ++frame) {
        step(frameSeconds);
        late.dispatch(64);
    }
    EXPECT_EQ(lateStatus, 0);
    ASSERT_TRUE(web.has_value());
    EXPECT_TRUE(web->timedOut);
    EXPECT_THAT(pongs, IsEmpty());
    EXPECT_THAT(latePongs, IsEmpty());
    EXPECT_EQ(server.journal().count("PING"), 0u);

    // Once it goes on, it handles all that came, in order, the request that the client gave up on too.
    server.run("thaw");
    for (int frame = 0; frame < 15; ++frame) {
        step(frameSeconds);
        late.dispatch(64);
    }
    EXPECT_THAT(std::exchange(pongs, {}), ElementsAre(1));
    EXPECT_THAT(latePongs, ElementsAre(3));
    EXPECT_EQ(server.journal().count("action=echo v=1"), 1u);
    // A freeze for some seconds ends by itself.
    server.run("freeze 1");
    // Half a second of the freeze passes without an answer. The second call sends two more pings
    // and outlasts the freeze, so it collects both pairs, oldest first.
    EXPECT_THAT(pingTwice(0.5), IsEmpty());
    EXPECT_THAT(pingTwice(1), ElementsAre(1, 2, 1, 2));
}

TEST_F(SandboxCore, ASplitPacketReallyArrivesInPieces) {
    server.run("split echoes 3");
    // Both pongs arrive within 0.5 seconds in the test of all faults. That only the first is here
    // after 0.18 shows that the pieces are spread over time and not just written separately.
    EXPECT_THAT(pingTwice(0.18), ElementsAre(1));
}

TEST_F(SandboxCore, FaultsChangeWhatTheWebAnswers) {
    // A reply is merged into the real answer: null removes "msg", and "w" joins "v" inside "data".
    // The delay of 1 second outlasts the half second that ask() waits. A web server that is down
    // gives status 0 and an empty body, whereas a silent one gives no reply at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"(reply echo {"msg": null, "data": {"w": 2}})", R"(200 {"code":1,"data":{"v":"1","w":2}})"},
        {"refuse echo Not today", R"(200 {"code":0,"msg":"Not today"})"},
        {"answer web 503 busy", "503 busy"},
        {"delay echo 1", "no answer"},
        {"silent web", "no answer"},
        {"down web", "0 "},
        {"restore", R"(200 {"code":1,"msg":"","data":{"v":"1"}})"}};
    for (const auto& [command, expected] : cases) {
        server.run(command);
        EXPECT_EQ(ask(), expected) << command;
        server.run("restore");
    }
}

TEST_F(SandboxCore, TheJournalMatchesWholeWordsAndHidesSecrets) {
    pingTwice();
    ask();
    auto& journal = server.journal();
    EXPECT_EQ(journal.count("PING"), 2u);
    EXPECT_EQ(journal.count(R"("value":2 echoes)"), 1u);
    EXPECT_EQ(journal.count("PONG", Sender::Server), 2u);
    EXPECT_EQ(journal.count("action=echo v=1"), 1u);
    // "PIN" and "action=ech" are only parts of words. "PONG" finds nothing because a search that
    // names no sender leaves out the server's messages, though two were counted above.
    for (const auto* pattern : {"PONG", "PIN", "action=ech", "SECRET"}) {
        EXPECT_THAT(journal.find(pattern), IsEmpty()) << pattern;
    }
}

TEST_F(SandboxCore, ATruncatedRequestIsFlaggedAndTheLinkGoesOn) {
    // A PING without a body lacks its two-byte value. The server must flag it by name and still
    // answer the next pings on the same link.
    client.write(OutPutStream(1, 1).build());
    EXPECT_THAT(pingTwice(), ElementsAre(1, 2));
    EXPECT_THAT(server.journal().takeFlags(), ElementsAre(HasSubstr("PING")));
}

TEST_F(SandboxCore, BadCommandsAreRefused) {
    // Among these are misspelt messages and fields, a delay that is no number or is negative, JSON
    // that does not parse, half a byte of hex, a fill value above 255, words left over after a
    // command, and a scenario name that would lead out of its folder.
    for (const auto* command :
         {"", "dance", "silent PNIG", "delay PING soon", "delay PING -1", R"(push PONG {"valeu": 1})", "push PONG {",
          "account scroe 1", "account score lots", "account faceId 70000", "cut web", "once restore", "join echoes now",
          "scenario ../settings", "raw echoes 0", "malformed PONG bend 3", "malformed PONG fill 256",
          "malformed PONG cut -1"}) {
        EXPECT_THROW(server.run(command), CommandError) << command;
    }
}

TEST(SandboxScenarios, EachIsDescribedAndApplies) {
    const SteppableClock clock;
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_THAT(listScenarios(), testing::Not(IsEmpty()));
    for (const auto& scenario : listScenarios()) {
        Sandbox server(clock);
        EXPECT_NE(scenario.description, "") << scenario.name;
        applyScenario(server, scenario.name);
        // Has no expectation around it: it fails the test only by throwing, when the settings
        // offered to clients cannot be merged.
        Settings().merge(server.clientSettings().dump());
    }
}

TEST(SandboxAccounts, TheLedgerFollowsEveryBalanceAndOutlastsTheProcess) {
    const SteppableClock clock;
    const TemporaryFolder folder;
    const SandboxOptions options{.saveFile = folder.path() / "saved.json"};
    std::uint32_t userId = 0;
    {
        Sandbox server(clock, options);
        // With no player chosen yet, this sets what new accounts start with. Once setPlayer has
        // run, the same command changes that account, from 500 to 800.
        server.run("account score 500");
        auto& account = server.accounts().create();
        userId = account.userId;
        server.accounts().setPlayer(account);
        server.run("account score 800");
        // 800 - 801 would fall below zero, so the posting is refused and must leave no entry in
        // the ledger.
        EXPECT_FALSE(server.ledger().post(account, -801, "too much"));
        EXPECT_TRUE(account.claim("gift"));
        EXPECT_THROW(server.run("expect score 500"), NotYet);
    }
    {
        // The first sandbox is gone by now, so all that is known here came from the save file. No
        // player is set, hence the account is named by its id.
        Sandbox server(clock, options);
        server.run(fmt::format("expect @{} score 800", userId));
        // The gift was claimed before the restart and cannot be claimed twice.
        EXPECT_FALSE(server.accounts().find(userId)->claim("gift"));
        // The amounts are changes, not balances: 500 at the start, then 300 to reach 800.
        EXPECT_THAT(server.ledger().entriesOf(userId),
                    ElementsAre(testing::Field(&LedgerEntry::amount, 500), testing::Field(&LedgerEntry::amount, 300)));
    }
    // A file cut off in mid-word must not stop the sandbox from starting. It starts without the
    // old accounts, and the damaged file is kept under another name.
    writeFile(options.saveFile, "{\"accounts\": [{\"sco");
    EXPECT_FALSE(Sandbox(clock, options).accounts().find(userId));
    EXPECT_TRUE(isFile(folder.path() / "saved.json.damaged"));
}

} // namespace
} // namespace zandrel::sandbox
