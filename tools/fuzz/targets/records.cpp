// Replies of the web API to the record list's gold and ordinary tabs ("getbattlerecord"), into a client that shows the
// list of a finished private room; a gold room's rounds are then opened as a tap on its row would.
#include "features/replay/VideoMarkLayers.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"
#include "ui/LobbyHost.h"

namespace {

using namespace zandrel;

/// Long enough for a pop-up to finish opening, and then closing.
constexpr double transitionSeconds = 0.5;

VideoMarkListLayer* recordList(drive::Driver& driver) {
    auto* scene = driver.stage().runningScene();
    return scene ? scene->find<VideoMarkListLayer>("VideoMarkListLayer") : nullptr;
}

/// The rounds of the first gold room of the list, opened and closed again.
void openFirstGoldRoom(drive::Driver& driver) {
    auto* list = recordList(driver);
    auto* lobby = driver.stage().runningScene()->find<LobbyHost>("ClientScene");
    if (!list || !lobby || list->goldList().empty()) {
        return;
    }
    lobby->open(popups::VideoMarkDetailLayer,
                VideoMarkDetailParam{.nFrom = VideoMarkDetailParam::FROM_GOLDLIST, .gold = list->goldList().front()},
                list->getLevel() + 1);
    driver.wait(transitionSeconds);
    if (auto* detail = driver.stage().runningScene()->find<VideoMarkDetailLayer>("VideoMarkDetailLayer")) {
        detail->close();
        driver.wait(transitionSeconds);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client = fuzz::clientAt({.steps = "replay/list.steps", .server = "login"});
    if (size == 0) {
        return 0;
    }
    // The first byte: which tab asks (gold, ordinary), and whether a gold room's rounds are opened after.
    const int type = data[0] % 2 + 1;
    const bool openRounds = (data[0] & 2) != 0;
    client.feedReply(fuzz::recordAction, asText({data + 1, size - 1}), [&] {
        if (auto* list = recordList(client.driver())) {
            list->onRequestRecord(type);
        } else {
            // Where the list has gone, a fresh client shows it again.
            client.discard();
        }
    });
    if (openRounds && type == 1) {
        openFirstGoldRoom(client.driver());
    }
    return 0;
}
