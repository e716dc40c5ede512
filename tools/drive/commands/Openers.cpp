// Screens that no control of this build opens, each reached by the route that would open it.
#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/backend/Headless.h"
#include "engine/io/Files.h"
#include "features/club/ClubRoomLayer.h"
#include "features/rewards/UiActivity.h"
#include "foundation/AppContext.h"
#include "foundation/SceneTags.h"
#include "games/rummy/play/privateroom/PriRoomCreateLayer.h"
#include "lobby/CheckUpdateModule.h"
#include "lobby/ClientScene.h"
#include "lobby/ForestDanceScene.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/RoomNewLayer.h"
#include "login/LogonLayer.h"
#include "login/LogonScene.h"
#include "login/ServiceLayer.h"
#include "login/VerifyPhoneLayer.h"
#include "net/SessionManager.h"
#include "presentation/Modules.h"
#include "presentation/ScreenCapture.h"
#include "presentation/Toast.h"
#include "sandbox/club/ClubServer.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/rewards/ActivityService.h"
#include "table/GameFrameEngine.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "ui/popups/VerifyPhoneLayer.h"

namespace zandrel::drive {
namespace {

/// The version store's entry that the advertising pictures' group keeps.
constexpr int adsKind = 9000;

/// The first node of that class in the running scene, its view included.
template <typename T>
T* firstOf(Driver& driver) {
    // The walk goes on after a match, so the test for null is what keeps the first one. The cast
    // also accepts classes derived from T. Without a running scene the result is null.
    T* found = nullptr;
    if (auto* scene = driver.stage().runningScene()) {
        scene->forEachNode([&](Node& node) {
            if (!found) {
                found = dynamic_cast<T*>(&node);
            }
        });
    }
    return found;
}

// Throws NotYet while the scene is missing, since it may still come. The reference belongs to the
// scene graph, so use it at once and don't keep it over a change of scene.
template <typename Scene>
Scene& runningScene(Driver& driver) {
    auto* scene = firstOf<Scene>(driver);
    if (!scene) {
        throw NotYet("waiting for the scene");
    }
    return *scene;
}

// Looks through the whole running scene for the class, not for a node name, and does not test
// whether the layer is visible.
template <typename Layer>
Layer& shownLayer(Driver& driver) {
    auto* layer = firstOf<Layer>(driver);
    if (!layer) {
        throw NotYet("waiting for the pop-up");
    }
    return *layer;
}

/// A configuration that the club keeps, as the client's record of it.
club::ClubConfigInfo configInfo(const sandbox::ClubServer::PlayConfig& kept) {
    // The sandbox's booleans become the client's 0 or 1 bytes, so a configuration played for
    // medals has cbPlayMode 1. Designated initialisers must follow the order in which
    // ClubConfigInfo declares its fields.
    return {.dwConfigID = kept.id,
            .szConfigName = kept.name,
            .cbPlayMode = static_cast<std::uint8_t>(kept.medals ? 1 : 0),
            .lCellScore = kept.cellScore,
            .lEnterScore = kept.enterScore,
            .lLeaveScore = kept.leaveScore,
            .dwTaxCount = kept.taxCount,
            .cbTaxMode = kept.taxMode,
            .dwDrawCountLimit = kept.rounds,
            .cbLessScoreDismiss = static_cast<std::uint8_t>(kept.lessScoreDismiss ? 1 : 0)};
}

/// Captures what the headless backend would show.
class HeadlessCapture final : public ScreenCapture {
public:
    // Copies the asked rectangle out of a capture of the whole screen. Coordinates beyond the edge
    // are clamped to it, so the edge pixels repeat: from a screen 100 wide, a part 20 wide that
    // starts at x 90 holds columns 90 to 99 and then column 99 ten more times.
    void capture(Rect pixels, const std::string& fileName, Done done) override {
        const Screenshot whole = runtime().get<Headless>().capture();
        Screenshot part{.width = static_cast<int>(pixels.width), .height = static_cast<int>(pixels.height)};
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                const int fromX = std::clamp(static_cast<int>(pixels.x) + x, 0, whole.width - 1);
                const int fromY = std::clamp(static_cast<int>(pixels.y) + y, 0, whole.height - 1);
                // Pixels lie row after row: on a screen 100 wide, x 3 of row 2 has the index 203.
                // The product is formed in size_t, so it cannot overflow an int.
                const auto index = static_cast<std::size_t>(fromY) * static_cast<std::size_t>(whole.width) +
                                   static_cast<std::size_t>(fromX);
                part.pixels.push_back(whole.pixels[index]);
            }
        }
        // The name is joined without a separator, so the writable path has to bring its own slash
        // at the end.
        const std::string path = files().writablePath() + fileName;
        const bool saved = part.savePng(path);
        // The answer is posted and not given within this call, so the caller's own code has
        // finished before `done` runs. The task owns copies of all it needs, and a failed save is
        // reported too, with `saved` false.
        scheduler().post([done = std::move(done), saved, path] { done(saved, path); });
    }
};

// Chooses the route by the screen's name; a branch reads its own argument from what is left of the
// line. The lookups that may throw NotYet come before the branch builds or changes a screen, so a
// command that is run again does not stack a second one. NotYet stands for what may still come,
// CommandError for what waiting will not change.
void open(Driver& driver, const std::string& screen, CommandLine& line) {
    if (screen == "game-update") {
        // What a feature that needs the package does once it is there.
        const auto kind = static_cast<int>(line.integer());
        // The callback runs when the package is ready, and its toast is what a script can look
        // for. A false result is taken to mean that the lobby does not list the game.
        if (!runningScene<ClientScene>(driver).singleGameUpdate(kind, [] { showToast("Package ready", 2); })) {
            throw CommandError("that game is not listed");
        }
    } else if (screen == "res-update") {
        // One group of advertising pictures, listed by the update server, with the version it brings.
        const auto version = line.integer();
        // Both bases end in a slash because the list's file name is appended to them directly.
        const auto local = files().writablePath() + "client/res/ads/";
        const auto remote = app()._updateUrl + "/groups/ads/";
        // Replaces the whole update group with this one entry. It has to be in place before the
        // scene is entered, as the scene is given nothing but its name.
        app()._updateGroup = {{.ismd5 = true,
                               .remoteconfig = remote + "list.json",
                               .localconfig = local + "list.json",
                               .downpath = local,
                               .downurl = remote,
                               .updateversion = true,
                               .remoteversion = version,
                               .updatekindid = adsKind}};
        app().enterSceneEx(scenes::ResUpdateScene.name);
    } else if (screen == "room-table") {
        auto& lobby = runningScene<ClientScene>(driver);
        // Set before the layer is created, so that the layer is already built with rummy as the
        // current game.
        loginState().nCurGameKind = kinds::rummy;
        auto table = create<RoomNewLayer>(&lobby.sceneNode(), PrivateRoomParam{}, TransitionLayer::SECOND_LEVEL);
        table->setName("RoomNewLayer");
        lobby.addPopLayer(table);
    } else if (screen == "update-check") {
        // As a check that found a newer client would leave it, in the lobby's main layer.
        auto& lobby = runningScene<ClientScene>(driver);
        auto& module = CheckUpdateModule::getInstance();
        // The module is a singleton and may still hang in the scene from an earlier use, so it is
        // added only while it has no parent.
        if (!module.parent()) {
            lobby.addChild(module.shared_from_this());
        }
        // The version, the mark and the scene state are set before the question is asked.
        // isNeedUpdateClient is called for its effect, and its answer is not used.
        module.setAppVersion(app().getVersionMgr());
        module.markClientUpdate();
        module.setSceneState(yl::SCENE_PLAZA).isNeedUpdateClient();
    } else if (screen == "single-game") {
        // As a feature would: the game and its first room chosen, and a session of their own for the scene.
        runningScene<ClientScene>(driver);
        auto& state = loginState();
        const GameEntry* game = app().findGame(kinds::rummy);
        const auto room = roomLookup().GetGameRoomInfo(1, kinds::rummy);
        // Both results are dereferenced below, so both must be there before the state is changed.
        if (!game || !room) {
            throw CommandError("rummy has no room");
        }
        state.nCurGameKind = kinds::rummy;
        state.m_tabEnterGame = EnterGame{*game};
        state.m_enterServerInfo = *room;
        // The session goes to the address and port of the room just chosen and is stored before
        // the scene is entered, so the scene finds it there. The callback for the outcome does
        // nothing.
        singleGameFrameEngine() = SessionManager::getInstance().createGameSession<GameFrameEngine>(
            {room->szServerAddr, room->wServerPort}, [](const RoomOutcome&) {}, nullptr);
        app().enterSceneEx(scenes::ForestDanceScene.name);
    } else if (screen == "activity") {
        // As its owner would: on the lobby, with the sandbox's activities and notices, after an optional delay.
        auto& lobby = runningScene<ClientScene>(driver);
        PlazaLayer* plaza = lobby.mainLayer();
        // The lobby scene can be running before it has its main layer.
        if (plaza == nullptr) {
            throw NotYet("waiting for the lobby's main layer");
        }
        // The callback holds a bare pointer to the plaza, which may go before the board does;
        // whileAlive ties the call to the plaza's life.
        auto& board = uiActivity::create(lobby.sceneNode(),
                                         {.popShopLayer = whileAlive(*plaza, [plaza] { plaza->popShopLayer(); })});
        // The delay must be set before refresh fills the board. Without an argument the board
        // keeps its own.
        if (!line.atEnd()) {
            board.setdelayTime(line.number());
        }
        board.refresh(driver.sandbox().get<sandbox::ActivityService>().activities(),
                      driver.sandbox().get<sandbox::Catalog>()["notices"]);
    } else if (screen == "agents") {
        runningScene<ClientScene>(driver).popAssistLayer();
    } else if (screen == "notices") {
        runningScene<LogonLayer>(driver).popNoticeLayer();
    } else if (screen == "login-service") {
        // Installed before the layer that may ask for a capture is created. An implementation that
        // is already there stays, which also makes opening the screen a second time harmless.
        if (!runtime().find<ScreenCapture>()) {
            runtime().install<ScreenCapture>(std::make_shared<HeadlessCapture>());
        }
        auto& scene = runningScene<LogonScene>(driver);
        scene.addChild(create<logon::ServiceLayer>(&scene));
    } else if (screen == "verify-phone") {
        if (!runningScene<ClientScene>(driver).openVerifyFacebook()) {
            throw CommandError("this account logs in by phone or Facebook");
        }
    } else if (screen == "verify-login") {
        auto& scene = runningScene<LogonScene>(driver);
        auto layer = create<VerifyPhoneLayer>(&scene, VerifyPhoneLayer::SHOWTYPE_VIRIFY - 1);
        // The class made here is the one of the login screens, while the name comes from the
        // pop-up's entry in `popups`. Scripts can thus address the layer by that pop-up's name,
        // whereas `change-pass` and `register` find it by its class.
        layer->setName(std::string(popups::VerifyPhoneLayer.name));
        scene.addChild(layer);
    } else if (screen == "score-keypad") {
        // As the create dialog's gold panel opens it for one of its three inputs.
        using Create = rummy::PriRoomCreateLayer;
        const auto input = line.word();
        // A throw may stand as the last branch of a conditional, which then takes its type from
        // the others. An unknown word therefore fails before the dialog is even looked for.
        const auto control = input == "cell"    ? Create::BTN_CELLSCORE
                             : input == "enter" ? Create::BTN_ENTERCONDITION
                             : input == "leave" ? Create::BTN_EXITCONDITION
                                                : throw CommandError("the score keypad is for cell, enter or leave");
        shownLayer<Create>(driver).openScoreInput(control);
    } else if (screen == "club-config") {
        // As a list of the club's configurations would hand the club room the one to change.
        auto& room = shownLayer<ClubRoomLayer>(driver);
        const auto name = line.word();
        // The club is the one that the room shows at this moment. Until the sandbox knows that
        // club the command waits, but a missing configuration name is an error at once.
        const auto* club = driver.sandbox().get<sandbox::ClubServer>().find(room.shownClub());
        if (!club) {
            throw NotYet("waiting for the club room to show a club");
        }
        // Compares the name of each configuration and takes the first that matches. The room then
        // gets a converted copy, so changes in the dialog do not touch the sandbox's record
        // directly.
        const auto kept = std::ranges::find(club->configs, name, &sandbox::ClubServer::PlayConfig::name);
        if (kept == club->configs.end()) {
            throw CommandError(fmt::format("the club keeps no play configuration '{}'", name));
        }
        room.openPlayConfig(configInfo(*kept));
    } else if (screen == "change-pass") {
        // Needs the layer to be there already, for instance from `open verify-login`.
        shownLayer<VerifyPhoneLayer>(driver).openChangePass();
    } else if (screen == "register") {
        shownLayer<VerifyPhoneLayer>(driver).openRegister();
    } else {
        throw CommandError(fmt::format("no screen '{}' to open", screen));
    }
}

} // namespace

void addOpenerCommands(Driver& driver) {
    driver.commands().add("open SCREEN [ARGUMENT]", [&](CommandLine& line) {
        // The screen's name is taken off first, so that `line` holds only the argument when the
        // branch reads it.
        const auto screen = line.word();
        open(driver, screen, line);
    });
    // What the score keypad has handed the create dialog, held to the gold room's bounds.
    driver.commands().add("gold-scores CELL ENTER LEAVE", [&](CommandLine& line) {
        const auto cell = line.integer();
        const auto enter = line.integer();
        const auto leave = line.integer();
        const auto& choices = shownLayer<rummy::PriRoomCreateLayer>(driver).choices();
        // All three scores must match. A difference is NotYet because the keypad may still have to
        // hand over its number, and the message gives the present values.
        if (choices.m_cellScore != cell || choices.m_enterScore != enter || choices.m_exitScore != leave) {
            throw NotYet(fmt::format("the dialog's gold scores are {} {} {}", choices.m_cellScore, choices.m_enterScore,
                                     choices.m_exitScore));
        }
    });
}

} // namespace zandrel::drive
