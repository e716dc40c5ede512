#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Stage.h"
#include "features/club/ClubGameSelectLayer.h"
#include "features/club/ClubRoomCreateLayer.h"
#include "foundation/AppContext.h"
#include "table/privateroom/PriRoom.h"
#include "tools/gallery/Gallery.h"
#include "ui/LobbyHost.h"

namespace zandrel::gallery {
namespace {

// No screen opens the play-configuration editor, so it is laid over the lobby here, with the fee lists that the
// private rooms would bring.
void showEditor(Session& session, ClubConfigParam param) {
    session.run("include common/lobby.steps");
    PriRoom& manager = PriRoom::getInstance();
    manager.m_tabGoldRoomConfigList = {
        {.cbPlayMode = 1, .dwDrawTimeLimit = 10, .dwDrawCountLimit = 5, .lFeeScore = 10},
        {.cbPlayMode = 1, .dwDrawTimeLimit = 10, .dwDrawCountLimit = 10, .lFeeScore = 20}};
    manager.m_tabFeeConfigList = manager.m_tabGoldRoomConfigList;
    if (const GameEntry* game = app().findGame(57)) {
        loginState().m_tabEnterGame = EnterGame{*game};
    }
    auto& lobby = dynamic_cast<LobbyHost&>(*stage().runningScene()->require("ClientScene"));
    auto editor = create<ClubRoomCreateLayer>(&lobby.sceneNode(), std::move(param), TransitionLayer::SECOND_LEVEL);
    ClubRoomCreateLayer* shown = editor.get();
    lobby.addPopLayer(std::move(editor));
    manager.setViewFrame(shown);
    shown->onRefreshFeeList();
    session.run("wait 1");
}

// The sandbox opens private rooms for rummy alone, and the game picker shows itself only for two games or more, so
// three of the full lobby's games are taken to be open for them here.
void showGamePicker(Session& session) {
    session.run("scenario full-lobby");
    session.run("include common/lobby.steps");
    PriRoom& manager = PriRoom::getInstance();
    int opened = 0;
    for (const GameEntry& game : app()._gameList) {
        if (opened < 3 && game._KindID != 401) {
            manager.m_tabPriModeGame.insert(game._KindID);
            ++opened;
        }
    }
    auto& lobby = dynamic_cast<LobbyHost&>(*stage().runningScene()->require("ClientScene"));
    lobby.addPopLayer(
        create<ClubGameSelectLayer>(&lobby.sceneNode(), PrivateRoomParam{}, TransitionLayer::SECOND_LEVEL));
    session.run("wait 1");
}

} // namespace

void addClubConfigs(Catalog& catalog) {
    catalog.add("club-game-picker", showGamePicker);
    catalog.add("club-config-new", [](Session& session) { showEditor(session, {}); });
    catalog.add("club-config-change", [](Session& session) {
        showEditor(session, {.tabConfigInfo = club::ClubConfigInfo{.dwConfigID = 3,
                                                                   .szConfigName = "周末局",
                                                                   .cbPlayMode = 1,
                                                                   .lCellScore = 100,
                                                                   .lEnterScore = 500,
                                                                   .lLeaveScore = 300,
                                                                   .dwTaxCount = 5,
                                                                   .cbTaxMode = 3,
                                                                   .dwDrawCountLimit = 10}});
    });
}

} // namespace zandrel::gallery
