// The recorded rounds of a replay, as the replay server's files hold them: read into messages by the game's replay
// script until the file ends or an entry is cut, and then played on the table of a replay that the player watches,
// each message handed to the table's replay script in turn, with the table's clock stepped between them.
#include "games/rummy/play/GameVideoReplay.h"
#include "table/GameModel.h"
#include "tools/fuzz/support/LiveClient.h"

#include <stdexcept>

namespace {

using namespace zandrel;

/// The ticker hands a message every few tenths of a second at the slowest: a frame apiece steps the table as far as
/// its animations need to start, and the frames after the last let them run.
constexpr int framesAfterRound = 2;
/// More messages than this in one round are played with a frame for each few, as a jump forward plays them.
constexpr std::size_t messagesStepped = 16;

/// The replay's table, or none where the replay is no longer on the screen.
GameModel* replayTable(drive::Driver& driver) {
    Node* scene = driver.stage().runningScene();
    if (!scene || !fuzz::shows(driver, "VideoPlayControlLayer")) {
        return nullptr;
    }
    return scene->find<GameModel>("GameLayer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client = fuzz::clientAt({.steps = "replay/watch.steps"});
    // The rummy table's replay script, which the replay's controls hold as well.
    static rummy::GameVideoReplay script;
    if (size == 0) {
        return 0;
    }
    // The first byte: whether the round is a private room's, and its number.
    const bool isPrivate = data[0] % 2 == 1;
    const int round = data[0] / 2;
    InputStream buffer({data + 1, size - 1}, InputStream::Headerless{});
    std::vector<VideoMessage> messages;
    while (auto message = script.onReadMessage(buffer)) {
        // Every message takes at least its sub command's two bytes.
        if (messages.size() + 1 > size / 2) {
            throw std::logic_error("more messages than the file has room for");
        }
        message->nGameRound = round;
        message->bIsPrivateRoom = isPrivate;
        messages.push_back(std::move(*message));
    }
    try {
        auto& driver = client.driver();
        GameModel* table = replayTable(driver);
        if (!table) {
            // Where a message has taken the replay away, a fresh client finds it again.
            client.discard();
            return 0;
        }
        for (std::size_t played = 0; played < messages.size(); ++played) {
            const auto step = script.onHandleMessage(table, messages[played], false, false);
            if (step.error) {
                break;
            }
            if (messages.size() <= messagesStepped || played % messagesStepped == 0) {
                driver.frame();
                table = replayTable(driver);
                if (!table) {
                    break;
                }
            }
        }
        for (int frame = 0; frame < framesAfterRound; ++frame) {
            driver.frame();
        }
    } catch (const drive::CommandError&) {
        client.discard();
    }
    return 0;
}
