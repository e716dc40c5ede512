#pragma once

#include "engine/io/ChannelCipher.h"
#include "engine/io/FrameReader.h"
#include "engine/io/TcpStream.h"
#include "net/NetUser.h"
#include "net/SessionManager.h"
#include "sandbox/core/HttpServer.h"
#include "tests/support/StageTest.h"

namespace zandrel {

/// A server that says only what a test tells it to, byte by byte if need be.
class Peer {
public:
    explicit Peer(Reactor& reactor);

    std::uint16_t port() const { return listener_.port(); }
    void setAccepting(bool accepting) { listener_.setAccepting(accepting); }
    bool isLinked() const { return stream_ != nullptr; }
    void send(ByteView plain);
    void send(std::uint16_t main, std::uint16_t sub) { send(OutPutStream(main, sub).build()); }
    void cut() { stream_.reset(); }

    /// What came since the last call, each as "main/sub" and then ":" and a leading dword if there is one.
    std::vector<std::string> take() { return std::exchange(received_, {}); }

    bool answersHeartbeats = true;

private:
    void accept(std::unique_ptr<TcpStream> stream);
    void receive(ByteView enciphered);

    TcpListener listener_;
    std::unique_ptr<TcpStream> stream_;
    std::unique_ptr<ChannelCipher> cipher_;
    FrameReader frames_;
    std::vector<std::string> received_;
};

class TestUser : public NetUser {
public:
    std::optional<PlatformAccount> platformAccount() const override { return account; }
    std::string platformMachineCode() const override { return "machine"; }
    bool wantsVibration() const override { return false; }
    bool isInGame() const override { return inGame; }

    std::optional<PlatformAccount> account;
    bool inGame = false;
};

/// The transport on a stage, with a login server, a web server and a steppable clock.
class NetFixture : public StageTest {
protected:
    NetFixture();

    /// Lets the sockets come to rest first.
    void frame() override;
    void run(double seconds = 0.25) { step(seconds); }
    static Node* newView() { return scene().add<Node>(); }
    static SessionManager& manager() { return SessionManager::getInstance(); }

    Reactor serverSide;
    Peer login{serverSide};
    /// The queries that reached the web API: tracking and error reports.
    std::vector<std::string> apiQueries;
    /// The requests for any other path, and who answers them.
    std::vector<ServedRequest> webRequests;
    HttpServer::Handler webHandler;
    HttpServer web;
    TestUser user;
};

} // namespace zandrel
