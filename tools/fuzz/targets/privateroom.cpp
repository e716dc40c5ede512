// Private-room replies of the login server into a client that has the dialog to create a private table open.
#include "games/rummy/play/GameLayer.h"
#include "table/privateroom/PriRoom.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

namespace {

using namespace zandrel;

/// The requests whose answers `fuzz::roomAnswers` lists, in its order, as the private-room session sends them on the
/// login link: for a room server for a new room (the create dialog's button), for a room by its number (the keypad's,
/// a club's table), for a room to dismiss (the created rooms' list), for a room's password (its sharing) and for an
/// exchange of room cards. The sandbox does not hear them: the input answers them.
struct RoomRequest {
    std::string_view message;
    void (*send)(PriFrame& session);
};
constexpr std::array<RoomRequest, fuzz::roomAnswers.size()> roomRequests{{
    {"SUB_MB_QUERY_GAME_SERVER", [](PriFrame& session) { session.onCreateRoom(); }},
    {"SUB_MB_SEARCH_SERVER_TABLE", [](PriFrame& session) { session.onSearchRoom(); }},
    {"SUB_MB_DISSUME_SEARCH_SERVER_TABLE", [](PriFrame& session) { session.onDissumeRoom(); }},
    {"SUB_MB_QUERY_ROOM_PASSWORD", [](PriFrame& session) { session.onQuerySharePasswd(); }},
    {"SUB_MB_ROOM_CARD_EXCHANGE_TO_SCORE", [](PriFrame& session) { session.onExchangeScore(1); }},
}};

/// The create dialog's own button, which shows while the dialog is open.
constexpr const char* postTarget = "btn_createroom";

/// The sandbox hears the client's own requests again.
void forgetRequests(drive::Driver& driver) {
    for (const auto& request : roomRequests) {
        driver.sandbox().faults().clear(request.message);
    }
}

/// Has the client send the request that the input's first byte chooses, if any, while the create dialog is open.
void ask(drive::Driver& driver, std::uint8_t first) {
    forgetRequests(driver);
    const std::size_t chosen = fuzz::requestOf(first, roomRequests.size());
    PriFrame* session = PriRoom::getInstance().getNetFrame();
    if (chosen == 0 || !session || !fuzz::shows(driver, postTarget)) {
        return;
    }
    const RoomRequest& request = roomRequests[chosen - 1];
    driver.sandbox().faults().add(
        {.kind = sandbox::Fault::Kind::Silent, .subject = std::string(request.message), .times = 1});
    request.send(*session);
}

/// Long enough for a pop-up to finish opening, and for the steps back to the dialog.
constexpr double openingSeconds = 0.4;
constexpr double returnPatience = 3;
constexpr int backPresses = 3;

/// A tap on a control once it shows and its pop-up has opened, without gathering every node on the screen.
void press(drive::Driver& driver, const std::string& name) {
    driver.await([&] {
        if (!fuzz::shows(driver, name)) {
            throw drive::NotYet(name + " is not on the screen");
        }
    });
    driver.wait(openingSeconds);
    driver.run("poke " + name);
}

/// An answered request may take the player to a private table, or to a screen that the reply opened. The player
/// leaves a table as the standings' Quit does, closes what else shows with the back key, and opens the create dialog
/// again from the lobby or the game's list of tables, as `privateroom/create.steps` does.
void backToTheDialog(drive::Driver& driver) {
    forgetRequests(driver);
    if (fuzz::shows(driver, postTarget)) {
        return;
    }
    const double patience = driver.patience();
    driver.setPatience(returnPatience);
    try {
        auto* scene = driver.stage().runningScene();
        if (auto* table = scene && fuzz::shows(driver, "PrivateGameLayer") ? scene->find<rummy::GameLayer>("GameLayer")
                                                                           : nullptr) {
            table->onExitRoom();
            // The table that the sandbox made ends, and the diamonds that it cost come back.
            driver.run("sandbox private end");
            driver.run("sandbox account state.diamond 100");
            driver.wait(1);
        }
        for (int presses = 0; presses < backPresses && !fuzz::shows(driver, "btn_create") &&
                              !fuzz::shows(driver, "btn_invite") && !fuzz::shows(driver, "57_icon");
             ++presses) {
            driver.run("back");
            driver.wait(1);
        }
        if (!fuzz::shows(driver, "btn_create") && !fuzz::shows(driver, "btn_invite")) {
            press(driver, "57_icon");
        }
        if (!fuzz::shows(driver, "btn_create")) {
            press(driver, "btn_invite");
        }
        press(driver, "btn_create");
        driver.await([&] {
            if (!fuzz::shows(driver, postTarget)) {
                throw drive::NotYet("the create dialog is not open");
            }
        });
    } catch (const drive::CommandError&) {
        // The next input finds the client where it is, and asks nothing there.
    }
    driver.setPatience(patience);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client =
        fuzz::clientAt({.steps = "privateroom/create.steps", .answer = backToTheDialog, .server = "login"});
    static const auto messages = fuzz::feedMessages(fuzz::packetFeed("privateroom"));
    client.feedPacket({data, size}, messages, [&](drive::Driver& driver) { ask(driver, data[0]); });
    return 0;
}
