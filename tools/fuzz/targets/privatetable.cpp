// Private-table packets of a game server into a client that has created a private table and sits at it.
#include "games/rummy/play/GameLayer.h"
#include "protocol/CMD_Game.h"
#include "protocol/Codec.h"
#include "table/privateroom/PriRoom.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

#include <algorithm>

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

/// Whether the client has a link to a game server.
bool linked(drive::Driver& driver) {
    return std::ranges::any_of(driver.sandbox().servers(),
                               [](const auto& server) { return server->name() == "game" && !server->links().empty(); });
}

/// The private table, where it is on the screen.
rummy::GameLayer* shownTable(drive::Driver& driver) {
    auto* scene = driver.stage().runningScene();
    return scene && fuzz::shows(driver, "PrivateGameLayer") ? scene->find<rummy::GameLayer>("GameLayer") : nullptr;
}

/// Whether the player sits at the table that shows, as they did before: a player whose seat the server no longer holds
/// is shown the table again on their return, but not seated at it, and the client then leaves it.
bool seated(drive::Driver& driver) {
    const auto* me = PriRoom::getInstance().getMeUserItem();
    return shownTable(driver) && me &&
           (me->cbUserStatus == yl::US_SIT || me->cbUserStatus == yl::US_READY || me->cbUserStatus == yl::US_PLAYING);
}

/// How long the app is put away, and how long it then has to seat the player again.
constexpr double awaySeconds = 0.1;
constexpr double returnSeconds = 3;

/// The player puts the app away for a moment and comes back: the client, still at the table, logs on to the table's
/// server again, and the sandbox, whose table a fuzzed ending or dismissal never ended, seats the player where they
/// were, where it still holds their seat. This costs a few frames, where leaving and creating a table again
/// cost the lobby's, the list's, the create dialog's and the table's nodes.
bool comeBack(drive::Driver& driver) {
    driver.run("background " + std::to_string(awaySeconds));
    const double began = driver.clock().monotonic();
    while (driver.clock().monotonic() - began < returnSeconds) {
        driver.frame();
        if (linked(driver) && seated(driver)) {
            return true;
        }
    }
    return false;
}

/// The back key at a private table asks whether to dismiss it, which without a server comes to nothing. A player whose
/// table has lost its link first comes back to it from the background; where that does not seat them again, they leave
/// it as the standings' Quit does, for the list of the game's tables or the lobby, and create a private table again
/// from the list.
void leaveTheTable(drive::Driver& driver) {
    if (!shownTable(driver) || comeBack(driver)) {
        return;
    }
    auto* game = shownTable(driver);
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

/// The requests whose answers `fuzz::tableAnswers` lists, in its order, as the client sends them on the table's link:
/// the creation of a table, as the create dialog sends it once the player has reached the table's server, and the
/// query for a table's join information, as the client sends it before it seats a player who searched for a room. The
/// sandbox does not hear them: the input answers them, and a table that it created would play on beside this one.
struct TableRequest {
    std::string_view message;
    void (*send)(PriFrame& session);
};
constexpr std::array<TableRequest, fuzz::tableAnswers.size()> tableRequests{{
    {"SUB_GR_CREATE_TABLE",
     [](PriFrame& session) {
         session.sendGameServerMsg(makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE, rummy::CMD_GR_CreateTable{}));
     }},
    {"SUB_GR_QUERY_JOIN_INFO",
     [](PriFrame& session) { session.sendQueryJoinInfo(PriRoom::getInstance().m_dwTableID); }},
}};

/// The sandbox hears the client's own requests again, such as the creation of the next table.
void forgetRequests(drive::Driver& driver) {
    for (const auto& request : tableRequests) {
        driver.sandbox().faults().clear(request.message);
    }
}

/// The client stands the player up where a fuzzed series' end or message of the room says they have left. The sandbox
/// does not hear it, and keeps the seat for the player's return from the background: standing up there would cost
/// the seat, and a table created again for the next input. A table that the player leaves for good is ended in the
/// sandbox before the next is created.
constexpr std::string_view standUp = "SUB_GR_USER_STANDUP";
void keepTheSeat(drive::Driver& driver) {
    auto& faults = driver.sandbox().faults();
    faults.clear(standUp);
    faults.add({.kind = sandbox::Fault::Kind::Silent, .subject = std::string(standUp)});
}

/// Has the client send the request that the input's first byte chooses, if any, while it sits at the private table.
void ask(drive::Driver& driver, std::uint8_t first) {
    forgetRequests(driver);
    keepTheSeat(driver);
    const std::size_t chosen = fuzz::requestOf(first, tableRequests.size());
    PriFrame* session = PriRoom::getInstance().getNetFrame();
    if (chosen == 0 || !session || !shownTable(driver) || !linked(driver)) {
        return;
    }
    const TableRequest& request = tableRequests[chosen - 1];
    driver.sandbox().faults().add(
        {.kind = sandbox::Fault::Kind::Silent, .subject = std::string(request.message), .times = 1});
    request.send(*session);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client = fuzz::clientAt({.steps = "privateroom/table.steps",
                                          .rejoin = "privateroom/create-table.steps",
                                          .rejoinFrom = "57_icon",
                                          .leave = leaveTheTable,
                                          .reseat = createAgain,
                                          .answer =
                                              [](drive::Driver& driver) {
                                                  forgetRequests(driver);
                                                  quitTheStandings(driver);
                                              },
                                          .relinksAt = "PrivateGameLayer",
                                          .server = "game",
                                          .reconnectSeconds = reconnectSeconds});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("privatetable"));
    client.feedPacket({data, size}, messages, [&](drive::Driver& driver) { ask(driver, data[0]); });
    return 0;
}
