#include "net/ClientSocket.h"
#include "net/SocketSlot.h"
#include "tests/net/NetFixture.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A socket whose reports are written down as "main/sub" and, for an error, ":code".
class ClientSockets : public NetFixture {
protected:
    std::shared_ptr<ClientSocket> make(std::function<void(InputStream&)> then = {}) {
        return ClientSocket::createSocket([this, then](InputStream& event) {
            std::string line = fmt::format("{}/{}", event.getmain(), event.getsub());
            if (event.getmain() == yl::MAIN_SOCKET_INFO && event.getsub() == yl::SUB_SOCKET_ERROR) {
                line += fmt::format(":{}", event.readword().value_or(0));
            }
            heard.push_back(line);
            if (then) {
                then(event);
            }
        });
    }

    std::vector<std::string> heard;
};

TEST_F(ClientSockets, ReportsConnectPacketsAndCloseUnderItsOwnMainCommand) {
    auto socket = make();
    ASSERT_TRUE(socket->connectSocket("127.0.0.1", login.port()));
    run();
    EXPECT_THAT(heard, ElementsAre("0/1"));
    EXPECT_GT(scheduler().timeToWake().value_or(1), 0) << "a socket with nothing to report lets the loop sleep";
    EXPECT_TRUE(socket->sendData(OutPutStream(5, 1)));
    login.send(6, 100);
    login.send(yl::MAIN_SOCKET_INFO, yl::SUB_SOCKET_CONNECT); // a server may not speak for the socket
    for (bool moved = true; moved;) {
        moved = serverSide.poll();
        moved = pollNetwork() || moved;
    }
    EXPECT_EQ(scheduler().timeToWake(), 0.0) << "what came is reported with the next frame";
    run();
    EXPECT_THAT(login.take(), ElementsAre("5/1"));
    login.cut();
    run();
    EXPECT_THAT(heard, ElementsAre("0/1", "6/100", "0/3"));
    EXPECT_FALSE(socket->sendData(OutPutStream(5, 1)));
}

TEST_F(ClientSockets, TellsAFailedConnectLaterNeverFromInsideTheCall) {
    auto socket = make();
    EXPECT_FALSE(socket->connectSocket("", 0));
    EXPECT_THAT(heard, IsEmpty());
    run();
    EXPECT_THAT(heard, ElementsAre("0/2:1"));

    heard.clear();
    const auto refusing = make();
    const auto port = std::make_unique<Peer>(serverSide)->port(); // nobody listens there any more
    refusing->connectSocket("127.0.0.1", port);
    EXPECT_THAT(heard, IsEmpty());
    for (int turn = 0; turn < 40 && heard.empty(); ++turn) {
        run();
    }
    EXPECT_THAT(heard, ElementsAre("0/2:1"));
}

TEST_F(ClientSockets, OwnerMayDropTheSocketInsideItsOwnReport) {
    std::shared_ptr<ClientSocket> socket;
    std::weak_ptr<ClientSocket> watch;
    socket = make([&](InputStream&) {
        socket->relaseSocket();
        socket.reset();
    });
    watch = socket;
    socket->connectSocket("127.0.0.1", login.port());
    run();
    EXPECT_THAT(heard, ElementsAre("0/1"));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(login.isLinked());
}

TEST_F(ClientSockets, AReleasedSocketReportsNothingMore) {
    auto socket = make();
    socket->connectSocket("127.0.0.1", login.port());
    run();
    login.send(6, 100);
    socket->relaseSocket();
    run();
    EXPECT_THAT(heard, ElementsAre("0/1"));
    EXPECT_FALSE(socket->connectSocket("127.0.0.1", login.port()));
    EXPECT_FALSE(socket->sendData(OutPutStream(5, 1)));
}

TEST_F(ClientSockets, ASlotHearsOnlyItsNewestSocket) {
    SocketSlot slot;
    const auto tell = [this](std::string name) {
        return [this, name](InputStream& event) { heard.push_back(fmt::format("{} {}", name, event.getsub())); };
    };
    EXPECT_FALSE(slot.release());
    EXPECT_EQ(slot.generation(), 0);
    slot.open(tell("first")).connectSocket("127.0.0.1", login.port());
    run();
    login.send(6, 100);
    // The first socket's packet is on its way when the second takes its place.
    slot.open(tell("second")).connectSocket("127.0.0.1", login.port());
    EXPECT_EQ(slot.generation(), 1);
    run();
    EXPECT_THAT(heard, ElementsAre("first 1", "second 1"));
    EXPECT_TRUE(slot->sendData(OutPutStream(5, 1)));
    EXPECT_TRUE(slot.release());
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.generation(), 2);
}

} // namespace
} // namespace zandrel
