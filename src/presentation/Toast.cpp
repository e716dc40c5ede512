#include "presentation/Toast.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "foundation/ZOrders.h"

namespace zandrel {
namespace {

constexpr const char* backgroundName = "toast_bg";
constexpr const char* labelName = "toast_lab";
constexpr float fontSize = 45;
constexpr float wrapWidth = 900;
constexpr float stripHeight = 84;
constexpr float shareOfScreenHeight = 0.3F;
constexpr double shortestSeconds = 1;
constexpr double fadeSeconds = 0.5;

Node& toastOn(Node& scene) {
    if (auto* shown = scene.childByName(backgroundName)) {
        return *shown;
    }
    // Above the dialogs that are added to the scene after it.
    auto* background = scene.addChild(create<Sprite>("public/public_pop_frame.png"), yl::MAX_INT);
    background->setName(backgroundName);
    auto* label = background->add<Label>("", TextStyle{.size = fontSize});
    label->setName(labelName);
    label->setBox({wrapWidth, 0});
    return *background;
}

void show(const std::string& message, double seconds, Color color, Size screen) {
    auto* scene = stage().runningScene();
    if (!scene || message.empty() || seconds < shortestSeconds) {
        return;
    }
    auto& toast = toastOn(*scene);
    auto* label = toast.require<Label>(labelName);
    label->setText(message);
    label->setTextColor(color);
    const bool isOneLine = label->lineCount() == 1;
    label->setAlign(isOneLine ? HAlign::Center : HAlign::Left);

    toast.setSize({screen.width, stripHeight + (isOneLine ? 0 : label->height())});
    toast.setPosition(screen.width / 2, screen.height * shareOfScreenHeight);
    label->setPosition(toast.size().center());

    toast.stopAllActions();
    toast.setOpacity(255);
    toast.runAction(act::sequence({act::delay(seconds), act::fadeOut(fadeSeconds), act::removeSelf()}));
}

} // namespace

void showToast(const std::string& message, double seconds, Color color) {
    // A run without a display, such as one of sessions alone, has no stage.
    if (runtime().find<Stage>()) {
        show(message, seconds, color, stage().visibleSize());
    }
}

void ExternalFun::showToast_portrait(const std::string& message, double seconds, Color color) {
    const auto screen = stage().visibleSize();
    show(message, seconds, color, stage().isPortrait() ? screen : Size(screen.height, screen.width));
}

} // namespace zandrel
