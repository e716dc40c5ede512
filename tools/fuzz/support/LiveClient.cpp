#include "tools/fuzz/support/LiveClient.h"

#include "engine/core/Log.h"
#include "tools/drive/Screen.h"
#include "tools/fuzz/support/Inputs.h"

namespace zandrel::fuzz {
namespace {

/// Frames as a slow device has them: the client's timers and animations run their course in a third of the steps.
constexpr double frameSeconds = 0.1;
/// Seconds on the client's clock that each rejoining step may wait.
constexpr double rejoinPatience = 3;
/// How long a client started again may take to come back to the lobby, or to a table that it still has a seat at.
constexpr double restartPatience = 15;
/// How long a client may take to ask for what a web fuzzer answers, and then to handle the answer or a packet.
constexpr double replySeconds = 5;
constexpr double handlingSeconds = 0.2;
/// Enough to close a pop-up, leave the table and close what the lobby then shows, and the time each may take.
constexpr int backPresses = 3;
constexpr double secondsAfterBack = 1;

} // namespace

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
    if (driver_ && (post_.server.empty() || awaitLink() || rejoin() || restart())) {
        return *driver_;
    }
    driver_.reset();
    // No fuzzer stops the sandbox to start it again from its file, and saving its state every second of the clock
    // took a live fuzzer a tenth of its time, and most of it once the sandbox held hundreds of private rooms.
    auto driver =
        std::make_unique<drive::Driver>(drive::DriverOptions{.frameSeconds = frameSeconds, .savesSandbox = false});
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

bool LiveClient::awaitLink() {
    // A client that has lost its link makes a new one by itself within seconds: a few hundred frames cost far less
    // than a fresh client's start. Where it has gone from the screen that would do so, it makes none.
    try {
        if (!post_.relinksAt.empty() && !shows(post_.relinksAt)) {
            return false;
        }
        const double began = driver_->clock().monotonic();
        while (links().empty() && driver_->clock().monotonic() - began < post_.reconnectSeconds) {
            driver_->frame();
        }
    } catch (const drive::CommandError&) {
        return false;
    }
    return !links().empty();
}

bool LiveClient::rejoin() {
    if (post_.rejoin.empty()) {
        return false;
    }
    // Where the player cannot go on from (a pop-up that only a person would answer), a fresh client is quicker.
    const double patience = driver_->patience();
    driver_->setPatience(rejoinPatience);
    bool rejoined = true;
    try {
        if (post_.leave && !shows(post_.rejoinFrom)) {
            try {
                post_.leave(*driver_);
            } catch (const drive::CommandError&) {
                // The back key may still serve.
            }
            if (!links().empty()) {
                driver_->setPatience(patience);
                return true;
            }
        }
        // The back key takes the player out of pop-ups and off a table that has lost its server.
        for (int presses = 0; presses < backPresses && !shows(post_.rejoinFrom); ++presses) {
            pressBack();
        }
        if (post_.reseat && shows(post_.rejoinFrom) && reseat()) {
            driver_->setPatience(patience);
            return true;
        }
        for (int attempt = 0;; ++attempt) {
            try {
                driver_->runFile(sourceFolder() / "tests/journeys" / post_.rejoin);
                break;
            } catch (const drive::CommandError&) {
                // Where the steps begin may show under a pop-up that the lobby has opened over it.
                if (attempt == backPresses) {
                    throw;
                }
                pressBack();
            }
        }
    } catch (const drive::CommandError&) {
        rejoined = false;
    }
    driver_->setPatience(patience);
    return rejoined && !links().empty();
}

bool LiveClient::reseat() {
    try {
        post_.reseat(*driver_);
    } catch (const drive::CommandError&) {
        // The steps may still find a way.
    }
    return !links().empty();
}

bool LiveClient::restart() {
    if (post_.rejoin.empty()) {
        return false;
    }
    // Where rejoining has failed, starting again as the returning player against the same sandbox still costs
    // less than a new sandbox and a new player.
    const double patience = driver_->patience();
    bool restarted = true;
    try {
        driver_->run("restart");
        driver_->setPatience(restartPatience);
        driver_->await([&] {
            if (links().empty() && !shows(post_.rejoinFrom)) {
                throw drive::NotYet("the client is not back in the lobby");
            }
        });
    } catch (const drive::CommandError&) {
        restarted = false;
    }
    driver_->setPatience(patience);
    return restarted && (!links().empty() || rejoin());
}

void LiveClient::pressBack() {
    driver_->run("back");
    driver_->wait(secondsAfterBack);
}

bool LiveClient::shows(const std::string& target) {
    return fuzz::shows(*driver_, target);
}

bool shows(drive::Driver& driver, std::string_view name) {
    // As a journey's "see" of one node's name, which gathers every node on the screen first: the fuzzer asks after
    // every input and at every frame of a reseating, and the search for one name stops at the first.
    auto* scene = driver.stage().runningScene();
    const auto* node = scene ? scene->find(name) : nullptr;
    return node && node->isShown() && drive::isOnScreen(*node);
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

void LiveClient::feedPacket(ByteView input, MessageTable messages, const std::function<void(drive::Driver&)>& before) {
    if (input.size() < 2 || messages.empty()) {
        return;
    }
    auto& client = driver();
    if (before) {
        before(client);
    }
    const auto form = static_cast<PacketForm>(input[0] % packetForms);
    const MessageType& message = messages[input[1] % messages.size()];
    const ByteView body = input.subspan(2);
    for (auto* link : links()) {
        if (form == PacketForm::Raw) {
            link->sendBytes({body.begin(), body.end()});
            continue;
        }
        OutPutStream packet(message.main, message.sub);
        packet.pushbytes(body);
        if (form == PacketForm::Filled) {
            // As long as the declared body, or ended as a text body is.
            packet.pushbytes(Bytes(body.size() < message.body.size ? message.body.size - body.size() : 1));
        }
        // As bytes, past the journal: describing every body that the fuzzer makes took a seventh of its time.
        link->sendBytes({packet.build().begin(), packet.build().end()});
    }
    client.wait(handlingSeconds);
    if (post_.answer) {
        try {
            post_.answer(client);
        } catch (const drive::CommandError&) {
            // The next input finds the client where it is.
        }
    }
}

void LiveClient::feedReply(std::string_view action, std::string_view body, const std::function<void()>& ask) {
    auto& sandbox = driver().sandbox();
    // What an earlier input set and no request took must not strike now.
    sandbox.faults().clear("");
    sandbox.faults().add({.kind = sandbox::Fault::Kind::Answer,
                          .subject = std::string(action),
                          .amount = 200,
                          .text = std::string(body),
                          .times = 1});
    bool answered = false;
    const auto listening = sandbox.web().onReplied.connect(
        [&](const std::string& subject, const ServedReply&) { answered = answered || subject == action; });
    ask();
    if (!driver_) {
        return;
    }
    try {
        const double began = driver_->clock().monotonic();
        while (!answered && driver_->clock().monotonic() - began < replySeconds) {
            driver_->frame();
        }
        driver_->wait(handlingSeconds);
    } catch (const drive::CommandError&) {
        driver_.reset();
    }
}

void LiveClient::run(std::string_view command) {
    try {
        driver().run(command);
    } catch (const drive::CommandError&) {
        driver_.reset();
    }
}

} // namespace zandrel::fuzz
