/*
 * Checks when a game or the client itself needs an update, and the module's timer. The module is a
 * singleton that works on the Version handed to setAppVersion, on the platform setting and on a
 * scene state. Tests set these before asking, and reSet returns the module to its idle state.
 */
#include "lobby/CheckUpdateModule.h"
#include "foundation/SceneTags.h"
#include "foundation/Settings.h"
#include "tests/support/EngineTest.h"
#include "update/Version.h"

namespace zandrel {
namespace {

class CheckUpdateModuleTest : public EngineTest {
protected:
    // The module works with the fixture's own versions, as changes made after setAppVersion reach
    // it, so it has to go before that member does.
    void TearDown() override {
        CheckUpdateModule::destroyInstance();
        EngineTest::TearDown();
    }

    static GameEntry game(int kind, std::optional<std::int64_t> server) {
        GameEntry entry;
        entry._KindID = kind;
        entry._ServerResVersion = server;
        return entry;
    }

    Version versions;
};

TEST_F(CheckUpdateModuleTest, AGameBehindTheServerNeedsAnUpdateExceptOnTheDesktop) {
    auto& module = CheckUpdateModule::getInstance();
    module.setAppVersion(versions);
    versions.setResVersion(40, 57);
    settings().platform = Platform::Android;
    EXPECT_FALSE(module.checkNeedUpdate(game(57, 40)));
    EXPECT_TRUE(module.checkNeedUpdate(game(57, 41)));
    // Game 66 has no version set here, so it counts as behind.
    EXPECT_TRUE(module.checkNeedUpdate(game(66, 5)));

    settings().platform = Platform::Desktop;
    // On the desktop the question also records the server's version as the local one, so 66 then
    // stands at 5.
    EXPECT_FALSE(module.checkNeedUpdate(game(66, 5)));
    EXPECT_EQ(versions.getResVersion(66), 5);
    EXPECT_FALSE(module.checkNeedUpdate(game(66, 5)));
}

TEST_F(CheckUpdateModuleTest, TheClientUpdateWaitsForTheLobbysMainLayer) {
    auto& module = CheckUpdateModule::getInstance();
    EXPECT_EQ(&module, &CheckUpdateModule::getInstance());
    module.markClientUpdate();
    // Asked during a game, the module keeps the mark for later; reSet is what clears it.
    module.setSceneState(yl::SCENE_GAME).isNeedUpdateClient();
    EXPECT_TRUE(module.needsClientUpdate());
    module.reSet();
    EXPECT_FALSE(module.needsClientUpdate());
    EXPECT_EQ(module.sceneState(), 0);
}

TEST_F(CheckUpdateModuleTest, ItTicksEveryTwoMinutesOnceInAScene) {
    settings().platform = Platform::Android;
    auto& module = CheckUpdateModule::getInstance();
    scene().addChild(module.shared_from_this());
    frame();
    EXPECT_EQ(module.actionCount(), 1U);
    // The single timer action is stopped while the module is still in the scene.
    module.reSet();
    EXPECT_EQ(module.actionCount(), 0U);
    module.removeFromParent();
}

} // namespace
} // namespace zandrel
