/*
 * Runs a repeating check as a node of the lobby scene and acts on the flag that `markClientUpdate`
 * sets. The one instance lives in the runtime's storage; entering the scene starts its loop except
 * on the desktop, and leaving or `reSet` stops it. `isNeedUpdateClient` turns the flag into a
 * dialog, and a yes there sends the player out through the lobby scene. `checkNeedUpdate` stands
 * apart from the loop and compares the stored and server versions of one game.
 */
#include "lobby/CheckUpdateModule.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/SceneTags.h"
#include "foundation/Settings.h"
#include "lobby/ClientScene.h"
#include "presentation/Toast.h"
#include "ui/QueryInfoImageDlg.h"
#include "update/Version.h"

namespace zandrel {
namespace {

constexpr double toastSeconds = 3;
constexpr float dialogTextSize = 40;

struct CheckUpdateInstance {
    std::shared_ptr<CheckUpdateModule> module;
};

} // namespace

CheckUpdateModule& CheckUpdateModule::getInstance() {
    auto& instance = runtime().obtain<CheckUpdateInstance>();
    if (!instance.module) {
        instance.module = create<CheckUpdateModule>();
        instance.module->setName("CheckUpdateModule");
    }
    return *instance.module;
}

void CheckUpdateModule::destroyInstance() {
    if (auto* instance = runtime().find<CheckUpdateInstance>()) {
        // Just the module is dropped and its entry stays, so a later `getInstance` puts a new
        // module into it.
        instance->module.reset();
    }
}

void CheckUpdateModule::reSet() {
    needUpdate_ = false;
    sceneTag_ = 0;
    stopAllActions();
}

CheckUpdateModule& CheckUpdateModule::setSceneState(int sceneTag) {
    sceneTag_ = sceneTag;
    return *this;
}

void CheckUpdateModule::onEnterTransitionFinish() {
    if (settings().platform != Platform::Desktop) {
        startAction();
    }
}

void CheckUpdateModule::startAction() {
    // The delay comes first, so the first check falls 120 s after the start. Each call adds a loop
    // of its own, so a running one must be stopped before starting anew.
    runAction(act::forever(act::sequence({act::delay(checkSeconds), act::call([this] { checkClientVersion(); })})));
}

void CheckUpdateModule::isNeedUpdateClient() {
    if (needUpdate_ && sceneTag_ == yl::SCENE_PLAZA) {
        // Flag and loop are cleared before the dialog opens, so the question is not put again
        // until the flag is set anew.
        needUpdate_ = false;
        stopAllActions();
        toUpdateScene();
    }
}

void CheckUpdateModule::isNeedUpdateGame() {
    ClientScene::updateGameVersion(newGames_);
    ClientScene::updateDownUrl(downloadBase_);
}

void CheckUpdateModule::toUpdateScene() {
    auto* lobby = dynamic_cast<ClientScene*>(parent());
    if (!lobby) {
        return;
    }
    auto dialog = create<QueryInfoImageDlg>(tr("game_info_tip19"), tr("Update"),
                                            whileAlive(this,
                                                       [this](bool confirmed) {
                                                           if (!confirmed) {
                                                               return;
                                                           }
                                                           // The parent is looked up afresh, since the module
                                                           // may have left the lobby scene while the dialog was
                                                           // open.
                                                           if (auto* scene = dynamic_cast<ClientScene*>(parent())) {
                                                               scene->exitPlaza(true);
                                                           }
                                                       }),
                                            dialogTextSize);
    dialog->setCanTouchOutside(false);
    lobby->addChild(dialog);
}

void CheckUpdateModule::showText(const std::string& text) {
    if (stage().runningScene()) {
        showToast(text, toastSeconds);
    }
}

bool CheckUpdateModule::checkNeedUpdate(const GameEntry& game) const {
    const auto stored = versions_ ? versions_->getResVersion(game._KindID) : std::nullopt;
    // Without a version store or a stored version the game counts as behind. An absent server
    // version is not newer: stored 5 against 6 is behind, 5 against 5 or against nothing is not.
    const bool behind = !stored || (game._ServerResVersion && *game._ServerResVersion > *stored);
    if (!behind) {
        return false;
    }
    // The desktop answers no in every case; it records the server's version instead of asking for
    // an update.
    if (settings().platform == Platform::Desktop) {
        if (versions_ && game._ServerResVersion) {
            versions_->setResVersion(*game._ServerResVersion, game._KindID);
            versions_->save();
        }
        return false;
    }
    return true;
}

} // namespace zandrel
