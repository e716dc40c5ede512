/*
 * Plays a reward overlay from a layout, its timeline, a skeleton picked by type and a sound, and
 * closes it after showSeconds or at a tap on the mask. The timer and onExit both go through
 * runCallback, which lets the callback run once. setGoldNum looks up nodes of the layout, so it
 * can be used only after ctor has loaded it.
 */
#include "ui/JinbiAnimaLayer.h"

#include "engine/layout/Timeline.h"
#include "engine/scene/Label.h"
#include "engine/scene/Skeleton.h"
#include "foundation/ClientConfig.h"
#include "foundation/Money.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"

namespace zandrel {
namespace {

constexpr double showSeconds = 2;

struct Effect {
    const char* skeleton;
    const char* clip;
};

Effect effectOf(RewardAnimation type) {
    switch (type) {
    case RewardAnimation::GiftBox: return {"resource/ani/box.json", "animation"};
    case RewardAnimation::Bonus: return {"resource/ani/bouns.json", "animation"};
    // RewardAnimation::Coins, the constructor's default, ends up here.
    default: return {"resource/ani/jbi37.json", "jbi"};
    }
}

} // namespace

JinbiAnimaLayer::JinbiAnimaLayer(Node* scene, int level, std::function<void()> callback, RewardAnimation type)
    : TransitionLayer(scene, level), callback_(std::move(callback)), type_(type) {}

void JinbiAnimaLayer::ctor() {
    setName("JinbiAnimaLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::JinbiAnimaLayer, *this);
    bindButtons(*root, {{"mask", &JinbiAnimaLayer::animationRemove}}, ClickSound::Off);

    const auto timeline = ExternalFun::loadTimeLine(yl::csbName::JinbiAnimaLayer);
    timeline->runOn(*root);
    timeline->gotoFrameAndPlay(0, false);
    const Effect effect = effectOf(type_);
    root->require("node_ani")->add<Skeleton>(effect.skeleton)->play(effect.clip);

    after(showSeconds, [this] {
        // After the full time the owner is told before the closing starts; after a tap on the mask
        // it is told by onExit.
        runCallback();
        animationRemove();
    });
    ExternalFun::playSoundEffect("sound/getgold.mp3");
}

void JinbiAnimaLayer::setGoldNum(Money amount) {
    require("amount")->setVisible(amount > 0);
    // The amount's picture font draws the slash as the rupee sign.
    require<Label>("text_addnum")->setText("/" + ExternalFun::formatCashScoreText(amount));
    require("image_score")->setVisible(!clientConfig().MODE_SHENHE);
}

void JinbiAnimaLayer::runCallback() {
    // callback_ is emptied before the call, so a second run finds nothing, even if the callback
    // itself brings about the exit.
    if (const auto callback = std::exchange(callback_, {})) {
        callback();
    }
}

} // namespace zandrel
