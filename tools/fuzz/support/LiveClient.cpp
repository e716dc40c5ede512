#include "tools/fuzz/support/LiveClient.h"

#include "engine/core/Log.h"

namespace zandrel::fuzz {

Path sourceFolder() {
    return ZANDREL_SOURCE_DIR;
}

LiveClient& clientAt(const Post& post) {
    static auto* client = new LiveClient(post);
    return *client;
}

LiveClient::LiveClient(Post post) : post_(std::move(post)) {
    log::setConsoleLevel(log::Level::Off);
}

drive::Driver& LiveClient::driver() {
    if (driver_ && (post_.server.empty() || !links().empty())) {
        return *driver_;
    }
    driver_.reset();
    auto driver = std::make_unique<drive::Driver>();
    // A client that reports an error has caught it where the design says, and goes on: for a fuzzer only a crash,
    // a sanitizer's report or a hang is a finding.
    driver->allow("");
    driver->run("scenario " + post_.scenario);
    driver->runFile(sourceFolder() / "tests/journeys" / post_.steps);
    driver_ = std::move(driver);
    if (!post_.server.empty() && links().empty()) {
        throw std::logic_error("the steps " + post_.steps + " leave no link to the " + post_.server + " server");
    }
    return *driver_;
}

std::vector<sandbox::Link*> LiveClient::links() {
    std::vector<sandbox::Link*> open;
    for (const auto& server : driver_->sandbox().servers()) {
        if (server->name() == post_.server) {
            std::ranges::copy(server->links(), std::back_inserter(open));
        }
    }
    return open;
}

void LiveClient::feedPacket(ByteView input, MessageTable messages) {
    if (input.size() < 2 || messages.empty()) {
        return;
    }
    auto& client = driver();
    const std::uint8_t form = input[0] % 3;
    const MessageType& message = messages[input[1] % messages.size()];
    const ByteView body = input.subspan(2);
    for (auto* link : links()) {
        if (form == 0) {
            link->sendBytes({body.begin(), body.end()});
            continue;
        }
        OutPutStream packet(message.main, message.sub);
        packet.pushbytes(body);
        if (form == 2) {
            // As long as the declared body, or ended as a text body is.
            packet.pushbytes(Bytes(body.size() < message.body.size ? message.body.size - body.size() : 1));
        }
        link->send(packet);
    }
    client.wait(0.5);
}

void LiveClient::run(std::string_view command) {
    try {
        driver().run(command);
    } catch (const drive::CommandError&) {
        driver_.reset();
    }
}

} // namespace zandrel::fuzz
