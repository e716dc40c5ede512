#include "tests/net/NetFixture.h"

#include "engine/io/Encoding.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "protocol/Heartbeat.h"

namespace zandrel {

namespace {

constexpr std::string_view channelKey = "0123456789abcdef";
constexpr std::string_view channelVector = "fedcba9876543210";

} // namespace

Peer::Peer(Reactor& reactor)
    : listener_(reactor, 0, [this](std::unique_ptr<TcpStream> stream) { accept(std::move(stream)); }) {}

void Peer::accept(std::unique_ptr<TcpStream> stream) {
    stream_ = std::move(stream);
    cipher_ = makeChannelCipher(toCipherBlock(channelKey), toCipherBlock(channelVector));
    frames_ = FrameReader();
    stream_->start({.onData = [this](ByteView bytes) { receive(bytes); }, .onClosed = [this](int) { cut(); }});
}

void Peer::send(ByteView plain) {
    ASSERT_TRUE(isLinked());
    Bytes bytes(plain.begin(), plain.end());
    cipher_->encipher(bytes);
    stream_->write(bytes);
}

void Peer::receive(ByteView enciphered) {
    Bytes bytes(enciphered.begin(), enciphered.end());
    cipher_->decipher(bytes);
    frames_.feed(bytes);
    while (const auto packet = frames_.next()) {
        InputStream in(*packet);
        const auto number = in.readdword();
        received_.push_back(
            fmt::format("{}/{}{}", in.getmain(), in.getsub(), number ? fmt::format(":{}", *number) : ""));
        for (const HeartbeatCommands& heartbeat : {logonHeartbeat, gameHeartbeat}) {
            if (answersHeartbeats && in.getsub() == heartbeat.request) {
                send(heartbeat.main, heartbeat.reply);
            }
        }
    }
}

NetFixture::NetFixture()
    : web(serverSide, 0, [this](const ServedRequest& request, const HttpServer::Respond& respond) {
          if (request.path == yl::WEB_API_PATH) {
              apiQueries.push_back(percentDecode(request.query));
              respond({.body = "{}"});
          } else {
              webRequests.push_back(request);
              webHandler(request, respond);
          }
      }) {
    settings().URL_SERVER = "127.0.0.1";
    settings().LOGONPORT = login.port();
    settings().URL_REQUEST_PHP = web.url();
    settings().channelKey = channelKey;
    settings().channelVector = channelVector;
}

void NetFixture::frame() {
    for (bool moved = true; moved;) {
        moved = pollNetwork();
        moved = serverSide.poll() || moved;
    }
    StageTest::frame();
}

} // namespace zandrel
