/*
 * Gives lobby tests a logged-in guest, a game list and a host that stands in for the lobby scene.
 * SetUp installs the app context, lists rummy as installed, logs in and then adds the host to the
 * scene. A test usually calls showPlaza(), acts through press(), and reads the outcome with
 * text(), shown() or takeRequests().
 */
#pragma once

#include "account/GlobalUserItem.h"
#include "engine/scene/Label.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/PlazaLayer.h"
#include "presentation/ModuleRegistry.h"
#include "tests/support/LoginTest.h"
#include "update/Version.h"

namespace zandrel {

/// Shows pop-ups, and writes down every other request.
class RecordingHost final : public Node, public PlazaHost {
public:
    Node& sceneNode() override { return *this; }
    void showPopup(std::shared_ptr<Node> popup) override { addChild(std::move(popup), 1); }
    Node* findPopup(std::string_view name) const override { return childByName(name); }
    void popOffer(Offer offer) override { note("offer", static_cast<int>(offer)); }
    // A missing price is written as 0, so "add cash 0" does not tell the two apart.
    void popAddCash(std::optional<std::int64_t> price) override { note("add cash", price.value_or(0)); }
    void popMark() override {}
    // Passes the request back to the plaza, which must already be a descendant of this host: the
    // result of find is used unchecked.
    void enterRoomList() override { find<PlazaLayer>("PlazaLayer")->enterRoomList(); }
    void enterLotteryTicket() override { requests.emplace_back("lottery"); }
    // The game is read from user() at the moment of the call, so the recorded text also shows
    // whether the caller had set the current game by then.
    void enterRoomOfLevel(int level) override { note(fmt::format("game {} level", user().nCurGameKind), level); }
    void enterLockedRoom(std::uint32_t id) override { note(fmt::format("game {} room", user().nCurGameKind), id); }
    void setCurKindTableList(std::vector<GameRoom>) override {}
    void updateCurrentGame() override {}
    std::int64_t shownPlayerCount(const GameRoom& room, int) override { return room.dwOnLineCount; }
    void refreshBalance() override {}
    void QueryBaseEnsure() override { requests.emplace_back("relief?"); }
    void leaveLobby() override {}

    std::vector<std::string> requests;

private:
    void note(std::string_view what, std::int64_t value) { requests.push_back(fmt::format("{} {}", what, value)); }
};

/// A guest with ₹1000, an installed rummy package and a scene for the lobby's screens.
class PlazaTest : public LoginTest {
protected:
    // The version that listed games have on the server. Rummy's stored version equals it, so no
    // update is due until a test raises the server's.
    static constexpr int packaged = 11111;

    class App final : public AppContext {
    public:
        void enterSceneEx(std::string_view name) override { entered.emplace_back(name); }
        Version& getVersionMgr() override { return versions_; }

        std::vector<std::string> entered;

    private:
        Version versions_;
    };

    void SetUp() override {
        // The context comes first because app() and listGame() below work on it.
        runtime().install<AppContext>(std::make_shared<App>());
        app()._updateUrl = server.web().url() + "/update";
        listGame(57, "Rummy");
        app().getVersionMgr().setResVersion(packaged, 57);
        clientConfig().isOpenAddCash = 0;
        logIn();
        host = scene().add<RecordingHost>();
    }

    // Stores no local version. A game listed by a test therefore counts as not downloaded, unlike
    // rummy, whose version SetUp stores.
    static GameEntry& listGame(int kind, std::string_view module) {
        GameEntry& game = app()._gameList.emplace_back();
        game._KindID = kind;
        game.setModuleName(module);
        game._ServerResVersion = packaged;
        return game;
    }

    /// Registers an empty pop-up.
    template <typename... Param>
    static void provide(Module<TransitionLayer, Node*, Param...> module) {
        // The factory drops the module's extra parameters, so any pop-up can be opened without its
        // real content or data.
        modules().addFactory(module, [](Node* owner, Param...) { return create<TransitionLayer>(owner); });
    }

    // Leaves an earlier plaza in place; remove the host's children first to build a new one.
    PlazaLayer& showPlaza() {
        auto& plaza = *host->add<PlazaLayer>(*host);
        frame();
        return plaza;
    }
    void press(std::string_view path) {
        // The half second afterwards gives what the tap opened time to settle before it is read.
        tap(*host->require(path));
        step(0.5);
    }
    std::string text(std::string_view path) const { return host->require<Label>(path)->text(); }
    // False both for a node that is hidden and for one that does not exist.
    bool shown(std::string_view path) const { return host->find(path) && host->find(path)->isShown(); }
    // Empties the record, so the next call returns only what was requested since.
    std::vector<std::string> takeRequests() { return std::exchange(host->requests, {}); }

    RecordingHost* host = nullptr;
};

} // namespace zandrel
