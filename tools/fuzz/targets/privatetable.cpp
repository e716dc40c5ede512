// Private-table packets of a game server into a client that has created a private table and sits at it.
#include "games/rummy/play/GameLayer.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

namespace {

using namespace zandrel;

/// Where the player has found no new link to a private table within seconds, none will come: the table's server has
/// ended it, or the client has given it up.
constexpr double reconnectSeconds = 3;

/// How long the player looks for the standings' Quit: where bad input has covered it or taken it away, waiting the
/// usual patience after every input took most of the fuzzer's time.
constexpr double quitPatience = 0.3;

/// The final standings wait for the player's Quit, which the back key does not press. Once out, the player creates a
/// table again from the lobby.
void quitTheStandings(drive::Driver& driver) {
    if (!fuzz::shows(driver, "FileNode_1")) {
        return;
    }
    const double patience = driver.patience();
    driver.setPatience(quitPatience);
    try {
        driver.run("tap sp_bg/Button_1");
    } catch (const drive::CommandError&) {
        driver.setPatience(patience);
        throw;
    }
    driver.setPatience(patience);
}

/// Long enough for a pop-up to finish opening.
constexpr double openingSeconds = 0.4;

/// A tap on a control once it shows and its pop-up has opened. The driver's tap, which waits until nothing covers the
/// control or moves it, gathers every node on the screen at every frame that it waits, which cost a rejoining more
/// than all else.
void press(drive::Driver& driver, const std::string& name) {
    driver.await([&] {
        if (!fuzz::shows(driver, name)) {
            throw drive::NotYet(name + " is not on the screen");
        }
    });
    driver.wait(openingSeconds);
    driver.run("poke " + name);
}

/// The table that the player has lost ends in the sandbox, which would otherwise play on with its bots at every
/// frame; and since each table costs its creator diamonds, which would run out after ten, the player's stock is
/// topped up before another is created. Then the player creates one, from the lobby or from the game's list of tables,
/// as `privateroom/create-table.steps` does.
void createAgain(drive::Driver& driver) {
    driver.run("sandbox private end");
    driver.run("sandbox account state.diamond 100");
    if (!fuzz::shows(driver, "btn_invite")) {
        press(driver, "57_icon");
    }
    for (const auto* control : {"btn_invite", "btn_create", "btn_createroom"}) {
        press(driver, control);
    }
    driver.await([&] {
        if (!fuzz::shows(driver, "PrivateGameLayer")) {
            throw drive::NotYet("the private table is not on the screen");
        }
    });
}

/// The back key at a private table asks whether to dismiss it, which without a server comes to nothing: the player
/// leaves a table whose link is gone as the standings' Quit does, for the list of the game's tables or the lobby, and
/// creates a private table again from the list.
void leaveTheTable(drive::Driver& driver) {
    auto* scene = driver.stage().runningScene();
    auto* game =
        scene && fuzz::shows(driver, "PrivateGameLayer") ? scene->find<rummy::GameLayer>("GameLayer") : nullptr;
    if (!game) {
        return;
    }
    game->onExitRoom();
    driver.await([&] {
        if (!fuzz::shows(driver, "btn_invite") && !fuzz::shows(driver, "57_icon")) {
            throw drive::NotYet("neither the list of tables nor the lobby is on the screen");
        }
    });
    // From the lobby the back key may first have pop-ups to close.
    if (fuzz::shows(driver, "btn_invite")) {
        createAgain(driver);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client = fuzz::clientAt({.steps = "privateroom/table.steps",
                                          .rejoin = "privateroom/create-table.steps",
                                          .rejoinFrom = "57_icon",
                                          .leave = leaveTheTable,
                                          .reseat = createAgain,
                                          .answer = quitTheStandings,
                                          .relinksAt = "PrivateGameLayer",
                                          .server = "game",
                                          .reconnectSeconds = reconnectSeconds});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("privatetable"));
    client.feedPacket({data, size}, messages);
    return 0;
}
