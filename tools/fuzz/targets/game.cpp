// Packets of a game server into a client seated at a rummy table.
#include "account/UserParts.h"
#include "account/UserState.h"
#include "lobby/ClientScene.h"
#include "lobby/rooms/RoomChoice.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

namespace {

/// The room that the steps chose, taken again as its row's button does: opening the list of rooms each time would
/// cost more than the table itself.
struct Room {
    int kind = 0;
    int level = 0;
};
std::optional<Room> seatedRoom;

void takeSeat(zandrel::drive::Driver& driver) {
    using namespace zandrel;
    auto* lobby = driver.stage().runningScene()->find<ClientScene>("ClientScene");
    if (!seatedRoom || !lobby) {
        throw drive::CommandError("no lobby to take a seat from");
    }
    enterChosenRoom(lobby->plazaHost(), seatedRoom->kind, seatedRoom->level);
    driver.await([&] {
        if (!fuzz::shows(driver, "GameViewLayer")) {
            throw drive::NotYet("the table is not on the screen");
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto& client = fuzz::clientAt({.steps = "rummy/sit.steps",
                                          .rejoin = "rummy/take-seat.steps",
                                          .rejoinFrom = "57_icon",
                                          .reseat = takeSeat,
                                          .relinksAt = "GameViewLayer",
                                          .server = "game"});
    static const auto messages = fuzz::serverMessages("game");
    // The first, empty, input counts no coverage: what the first seating reaches belongs to the first real one.
    if (size < 2) {
        return 0;
    }
    if (!seatedRoom) {
        client.driver();
        seatedRoom = Room{.kind = loginState().nCurGameKind, .level = loginState().nCurRoomLevel};
    }
    client.feedPacket({data, size}, messages);
    return 0;
}
