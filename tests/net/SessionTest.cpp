#include "engine/io/Encoding.h"
#include "engine/io/KeyValueStore.h"
#include "net/ReportingSession.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Codec.h"
#include "protocol/Heartbeat.h"
#include "tests/net/NetFixture.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::uint16_t MAIN = 7;
const std::string heartbeatOfNobody = fmt::format("3/{}:0", SUB_GP_HEARTBEAT_PACK);

/// A packet's sub command and the dword that it carries.
struct Heard {
    int code = 0;
    std::string text;
};
using ProbeOutcome = std::variant<SessionClosed, SessionFailed, Heard>;

/// Asks with its `request`, and reports each packet that it hears.
class Probe : public ReportingSession<ProbeOutcome> {
public:
    using ReportingSession::ReportingSession;

    void ask(std::uint16_t sub) {
        request = sub;
        connectIfNeeded();
    }
    bool send(std::uint16_t sub) { return sendSocketData(OutPutStream(MAIN, sub)); }

    void onConnectCompeleted() override { send(request); }
    bool onSocketEvent(std::uint16_t, std::uint16_t sub, InputStream& body) override {
        const auto number = body.readdword();
        report(Heard{sub, number ? std::to_string(*number) : ""});
        return sub == consumed;
    }

    std::uint16_t request = 0;
    std::uint16_t consumed = 0;
};

class RoomProbe : public Probe {
public:
    static constexpr bool reusable = true;
    using Probe::Probe;

    void onSocketError(const SocketError& error) override {
        report(SessionFailed{error.code ? fmt::format("{} (code {})", error.message, *error.code) : error.message});
    }
    void onInitData() override { resets += "init "; }
    void OnResetGameEngine() override { resets += "reset "; }

    std::string resets;
};

class Sessions : public NetFixture {
protected:
    /// A callback that writes "name code text" into `heard` and then runs `then`.
    Probe::Callback as(std::string name, Probe::Callback then = {}) {
        return [this, name, then](const ProbeOutcome& outcome) {
            const std::string_view text = textOf(outcome);
            heard.push_back(fmt::format("{} {}{}{}", name, codeOf(outcome), text.empty() ? "" : " ", text));
            if (then) {
                then(outcome);
            }
        };
    }
    std::shared_ptr<Probe> open(std::string name, Probe::Callback then = {}) {
        return manager().createLoginSession<Probe>(as(std::move(name), std::move(then)), newView());
    }
    template <typename Frame>
    std::shared_ptr<Frame> openGame(const Peer& peer, std::string name) {
        return manager().createGameSession<Frame>({"127.0.0.1", peer.port()}, as(std::move(name)), newView());
    }
    std::vector<std::string> hear(double seconds = 0.25) {
        run(seconds);
        return std::exchange(heard, {});
    }

    std::vector<std::string> heard;
};

TEST_F(Sessions, ShareOneLinkAndAskBeforeTheHeartbeatAndTheHeldPackets) {
    const auto older = open("older");
    const auto newer = open("newer");
    older->send(8);
    older->send(9);
    newer->ask(2);
    older->ask(1);
    run();
    EXPECT_THAT(login.take(), ElementsAre("7/1", "7/2", heartbeatOfNobody, "7/9", "7/8"));
    EXPECT_EQ(store().getInteger("ServerIndex"), 1);

    const auto late = open("late");
    late->ask(3);
    EXPECT_TRUE(late->onConnectionIsActive());
    EXPECT_THAT(hear(), IsEmpty()) << "a heartbeat's reply reaches no session";
    EXPECT_THAT(login.take(), ElementsAre("7/3"));
}

TEST_F(Sessions, ThePumpWaitsForNoTurnUntilALinkHasSomethingToDeliver) {
    const auto session = open("s");
    session->ask(1);
    run();
    login.take();
    EXPECT_FALSE(manager().hasNetEvents());
    int woken = 0;
    for (int frames = 0; frames < 60; ++frames) {
        frame();
        woken += scheduler().timeToWake().value_or(1) <= 0.05 ? 1 : 0;
    }
    EXPECT_LT(woken, 10) << "a pump with nothing to deliver would wake the loop in every frame";

    login.send(MAIN, 2);
    for (bool moved = true; moved;) {
        moved = serverSide.poll();
        moved = pollNetwork() || moved;
    }
    EXPECT_TRUE(manager().hasNetEvents()) << "received, not yet delivered";
    ASSERT_TRUE(scheduler().timeToWake());
    EXPECT_LE(*scheduler().timeToWake(), 0.05 + 1e-6) << "the pump's beat wakes the loop";
    EXPECT_THAT(hear(0.05), ElementsAre("s 2"));
    EXPECT_FALSE(manager().hasNetEvents());
}

TEST_F(Sessions, GetAPacketNewestFirstEachFromItsStartUntilOneConsumesIt) {
    const auto older = open("older");
    open("newer")->consumed = 2;
    run();
    login.send(makePacket(MAIN, 1, std::uint32_t{42}).build());
    login.send(MAIN, 2);
    EXPECT_THAT(hear(), ElementsAre("newer 1 42", "older 1 42", "newer 2"));
}

TEST_F(Sessions, HeldPacketsAreResentOnlyWithinTenSeconds) {
    login.setAccepting(false);
    const auto session = open("s");
    session->send(1);
    run(2);
    session->send(2);
    run(8.5);
    login.setAccepting(true);
    manager().onChangePlazaScene();
    run();
    EXPECT_THAT(login.take(), ElementsAre(heartbeatOfNobody, "7/2"));

    login.cut();
    run();
    manager().onChangePlazaScene();
    run();
    EXPECT_THAT(login.take(), ElementsAre(heartbeatOfNobody));
}

TEST_F(Sessions, SplitJoinedAndShortPacketsLeaveTheLinkWorking) {
    const auto session = open("s");
    run();
    const auto whole = makePacket(MAIN, 1, std::uint32_t{5});
    for (const std::uint8_t byte : whole.build()) {
        EXPECT_THAT(heard, IsEmpty());
        login.send(Bytes{byte});
        run(0.1);
    }
    Bytes joined{9, 9, 10, 0, MAIN, 0, 2, 0, 1, 1}; // An odd kind and check code, and half a dword.
    joined.insert(joined.end(), whole.build().begin(), whole.build().end());
    login.send(joined);
    EXPECT_THAT(hear(), ElementsAre("s 1 5", "s 2", "s 1 5"));

    login.send(Bytes{2, 0, 7, 0, MAIN, 0, 1, 0});
    EXPECT_THAT(hear(), ElementsAre(fmt::format("s -1000 connection stopped unexpectedly,errno: {}", EPROTO)));
}

TEST_F(Sessions, AHandlerThatThrowsIsReportedAndCostsOnlyItsPacket) {
    const auto session = open("s", [](const ProbeOutcome& outcome) {
        if (codeOf(outcome) == 1) {
            throw std::runtime_error("boom");
        }
    });
    run();
    login.send(MAIN, 1);
    login.send(MAIN, 2);
    EXPECT_THAT(hear(), ElementsAre("s 1", "s 2"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_THAT(apiQueries, testing::Contains(HasSubstr(base64Encode("SOCKET_PACKET_ERROR mainCMD:7,subCMD:1"))));
    EXPECT_TRUE(session->isSocketServer());
}

TEST_F(Sessions, AHandlerMayCloseItsOwnConnection) {
    std::shared_ptr<Probe> opener;
    opener = open("opener", [&](const ProbeOutcome&) { opener->onCloseSocket(); });
    const auto guest = open("guest");
    guest->consumed = 1;
    run();
    guest->onCloseSocket();
    EXPECT_TRUE(guest->isSocketServer()) << "only the session that opened the link may close it";

    login.send(MAIN, 2);
    login.send(MAIN, 1);
    EXPECT_THAT(hear(), ElementsAre("guest 2", "opener 2", "opener -1000", "guest -1000"));
    EXPECT_FALSE(login.isLinked());
}

TEST_F(Sessions, EndSilentlyWithTheirViewEvenInsideAHandler) {
    const auto oldest = open("oldest");
    Node* view = newView();
    const std::weak_ptr bystander = manager().createLoginSession<Probe>(as("bystander"), view);
    const auto closer = manager().createLoginSession<Probe>(
        as("closer", [view](const ProbeOutcome&) { view->removeFromParent(); }), view);
    run();
    login.take();
    login.send(MAIN, 1);
    login.send(MAIN, 2);
    EXPECT_THAT(hear(), ElementsAre("closer 1", "oldest 1", "oldest 2"));
    EXPECT_TRUE(bystander.expired());
    EXPECT_EQ(manager().sessionCount(), 1U);
    EXPECT_FALSE(closer->send(3));
    run();
    EXPECT_THAT(login.take(), IsEmpty());

    SessionManager::destroyInstance();
    EXPECT_FALSE(oldest->send(3));
    EXPECT_FALSE(oldest->isSocketServer());
}

TEST_F(Sessions, MovedToAnotherViewOutliveTheFirstWithTheirOwnerAndEndWithTheSecond) {
    Node* screen = newView();
    Node* lobby = newView();
    const auto moved = manager().createLoginSession<Probe>(as("moved"), screen);
    run();
    moved->moveTo(lobby);
    moved->moveTo(nullptr);
    screen->removeFromParent();
    login.take();
    login.send(MAIN, 1);
    EXPECT_THAT(hear(), ElementsAre("moved 1"));
    EXPECT_TRUE(moved->send(2));

    lobby->removeFromParent();
    login.send(MAIN, 3);
    EXPECT_THAT(hear(), IsEmpty());
    EXPECT_TRUE(moved->isDie());
    moved->moveTo(newView());
    EXPECT_TRUE(moved->isDie()) << "a dying session stays dying";
}

TEST_F(Sessions, EndWithAnAnchorThatIsNoNodeAndLetItGoWhenTheyGoFirst) {
    auto anchor = std::make_unique<AnchorPoint>();
    const auto bound = manager().createLoginSession<Probe>(as("bound"), anchor.get());
    std::weak_ptr<Probe> goneFirst = manager().createLoginSession<Probe>(as("gone first"), anchor.get());
    goneFirst.lock()->unsubscribe();
    const auto cleaned = manager().createLoginSession<Probe>(as("cleaned"), anchor.get());
    cleaned->onClean();
    cleaned->unsubscribe();
    run();
    EXPECT_TRUE(goneFirst.expired());
    login.take();
    login.send(MAIN, 1);
    EXPECT_THAT(hear(), ElementsAre("bound 1"));

    // The anchor goes while it tells its ties: the session bound after the one that ends it still ends.
    auto ender = anchor->tie([&] { anchor.reset(); });
    const auto later = manager().createLoginSession<Probe>(as("later"), anchor.get());
    anchor->end();
    EXPECT_FALSE(anchor);
    EXPECT_TRUE(bound->isDie());
    EXPECT_TRUE(later->isDie());
    EXPECT_FALSE(bound->send(2));
    EXPECT_EQ(manager().sessionCount(), 0U);

    AnchorPoint ended;
    ended.end();
    const auto tooLate = manager().createLoginSession<Probe>(as("too late"), &ended);
    EXPECT_TRUE(tooLate->isDie()) << "a session bound to an anchor that has ended ends at once";
    EXPECT_EQ(manager().sessionCount(), 0U);
    login.send(MAIN, 3);
    EXPECT_THAT(hear(), IsEmpty());
}

TEST_F(Sessions, AFailureComesWithTheClosureUnlessTheSessionTakesItItself) {
    const std::string refused = fmt::format("connection failed ,errno: {}", ECONNREFUSED);
    login.setAccepting(false);
    const auto plain = open("plain");
    const auto hooked = manager().createLoginSession<RoomProbe>(as("hooked"), newView());
    plain->ask(1);
    EXPECT_THAT(hear(), ElementsAre(fmt::format("hooked -1 {} (code {})", refused, yl::SOCKET_ERROR_CONNECT),
                                    "plain -1000 " + refused, "hooked -1000"));

    login.setAccepting(true);
    manager().onChangePlazaScene();
    run();
    EXPECT_THAT(login.take(), ElementsAre("7/1", heartbeatOfNobody)) << "it was still waiting";
    manager().onChangeGameScene();
    EXPECT_THAT(hear(), ElementsAre("plain -1000", "hooked -1000"));
}

TEST_F(Sessions, HeartbeatsKeepAnIdleLinkUpAndDropASilentOne) {
    user.account = PlatformAccount{.dwUserID = 77};
    const auto session = open("s");
    EXPECT_THAT(hear(60), IsEmpty());
    EXPECT_THAT(login.take(), testing::AllOf(testing::SizeIs(7), testing::Each(testing::EndsWith(":77"))));

    for (int i = 0; i < 4; ++i) {
        login.send(MAIN, 1);
        hear(7);
    }
    EXPECT_THAT(login.take(), IsEmpty()) << "any packet is a sign of life";

    login.answersHeartbeats = false;
    EXPECT_THAT(hear(10), IsEmpty());
    EXPECT_TRUE(manager().heartbeat().HaveLoginConnect());
    EXPECT_THAT(hear(3), ElementsAre("s -1000"));
    EXPECT_EQ(login.take().size(), 2U);
    EXPECT_FALSE(manager().heartbeat().HaveLoginConnect());
    EXPECT_FALSE(login.isLinked());
}

TEST_F(Sessions, AHeartbeatReplyThatIsTooLateClosesTheLink) {
    login.answersHeartbeats = false;
    const auto session = open("s");
    run();
    manager().heartbeat().onDestroy();
    EXPECT_THAT(hear(16), IsEmpty());
    login.send(logonHeartbeat.main, logonHeartbeat.reply);
    EXPECT_THAT(hear(), ElementsAre("s -1000"));
}

TEST_F(Sessions, TheRoomSessionMovesBetweenPortsAndOthersAreMadeAfresh) {
    Peer first(serverSide);
    Peer second(serverSide);
    Peer lottery(serverSide);
    const auto room = openGame<RoomProbe>(first, "first");
    run();
    EXPECT_THAT(first.take(), ElementsAre("100/510:0"));

    EXPECT_EQ(openGame<RoomProbe>(second, "second"), room);
    EXPECT_EQ(room->resets, "init reset ");
    EXPECT_THAT(hear(), ElementsAre("first -1000"));
    EXPECT_FALSE(first.isLinked());
    second.send(MAIN, 1);
    EXPECT_THAT(hear(), ElementsAre("second 1"));

    const auto ticket = openGame<Probe>(lottery, "old");
    EXPECT_NE(openGame<Probe>(lottery, "new"), ticket);
    EXPECT_THAT(hear(), ElementsAre("second -1000"));
    lottery.send(MAIN, 1);
    EXPECT_THAT(hear(), ElementsAre("new 1"));

    manager().onChangePlazaScene();
    EXPECT_THAT(hear(), ElementsAre("new -1000"));
    EXPECT_TRUE(login.isLinked());
}

TEST_F(Sessions, ASendOnAClosedGamePortIsDroppedAndReopensThatGamesHost) {
    manager().setLoginAddress("127.0.0.2");
    Peer game(serverSide);
    const auto room = openGame<RoomProbe>(game, "room");
    run();
    game.cut();
    EXPECT_THAT(hear(), ElementsAre(StartsWith("room -1 connection stopped unexpectedly"), "room -1000"));
    game.take();
    EXPECT_TRUE(room->send(1));
    EXPECT_THAT(hear(), IsEmpty());
    EXPECT_THAT(game.take(), ElementsAre("100/510:0"));
}

TEST_F(Sessions, InTheBackgroundASendOpensNoLinkThatWouldPassForALoggedOnOne) {
    Peer game(serverSide);
    const auto room = openGame<RoomProbe>(game, "room");
    run();
    manager().onEnterBackground();
    hear();
    game.take();
    EXPECT_TRUE(room->send(1));
    run(10);
    EXPECT_FALSE(game.isLinked());
    EXPECT_FALSE(manager().onConnectionIsActive(game.port()));

    manager().onBackgroundTurnBack();
    EXPECT_TRUE(room->send(1));
    run();
    EXPECT_THAT(game.take(), ElementsAre("100/510:0"));
}

TEST_F(Sessions, NothingStaysOpenInTheBackgroundEvenIfAnOwnerReopens) {
    std::shared_ptr<Probe> session;
    session = open("s", [&](const ProbeOutcome&) { session->ask(1); });
    run();
    login.take();
    manager().onEnterBackground();
    EXPECT_THAT(hear(30), ElementsAre("s -1000"));
    EXPECT_FALSE(login.isLinked());

    manager().onBackgroundTurnBack();
    manager().onChangePlazaScene();
    run(10);
    EXPECT_THAT(login.take(), ElementsAre("7/1", heartbeatOfNobody, heartbeatOfNobody));

    manager().onDestroy();
    EXPECT_THAT(hear(), IsEmpty());
    EXPECT_FALSE(login.isLinked());
}

} // namespace
} // namespace zandrel
