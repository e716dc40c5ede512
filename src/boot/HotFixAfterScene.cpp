#include "boot/HotFixAfterScene.h"

#include "boot/HotFix.h"
#include "engine/io/Files.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "presentation/Layouts.h"
#include "presentation/Modules.h"

namespace zandrel {
namespace {

constexpr double pauseSeconds = 0.5;
constexpr int animationTrack = 1;

std::string backgroundName() {
    if (auto own = hotfix::folder() + "base/res/background.png"; isFile(own) && pictures().find(own)) {
        return own;
    }
    return clientConfig().MODE_SHENHE ? "backgroundGP.png" : "background.png";
}

} // namespace

void HotFixAfterScene::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("base/res/HotFix.csb", *this);
    root->require<Sprite>("background")->setPicture(backgroundName());
    root->require<Skeleton>("figure")->play("beij", Skeleton::forever, animationTrack);
    root->require<Skeleton>("shine")->play("liang_daiji", Skeleton::forever, animationTrack);
}

void HotFixAfterScene::onEnterTransitionFinish() {
    files().purgeCache();
    pictures().forgetAll();
    after(pauseSeconds, [] { app().enterSceneEx(scenes::HotFixWelcomeScene.name); });
}

} // namespace zandrel
