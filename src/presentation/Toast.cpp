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

/// The toast's plate. It spans the screen, or a turned screen's width, and follows the window while it shows.
class ToastPlate final : public Sprite {
public:
    ToastPlate() : Sprite("public/public_pop_frame.png") {
        resized_ = stage().onResize.connect([this] { place(); });
    }

    void show(const std::string& message, double seconds, Color color, bool turned) {
        turned_ = turned;
        auto* label = require<Label>(labelName);
        label->setText(message);
        label->setTextColor(color);
        label->setAlign(label->lineCount() == 1 ? HAlign::Center : HAlign::Left);
        place();
        stopAllActions();
        setOpacity(255);
        runAction(act::sequence({act::delay(seconds), act::fadeOut(fadeSeconds), act::removeSelf()}));
    }

private:
    void place() {
        const Size visible = stage().visibleSize();
        const Size screen = !turned_ || stage().isPortrait() ? visible : Size(visible.height, visible.width);
        auto* label = require<Label>(labelName);
        setSize({screen.width, stripHeight + (label->lineCount() == 1 ? 0 : label->height())});
        setPosition(screen.width / 2, screen.height * shareOfScreenHeight);
        label->setPosition(size().center());
    }

    bool turned_ = false;
    Subscription resized_;
};

ToastPlate& toastOn(Node& scene) {
    if (auto* shown = dynamic_cast<ToastPlate*>(scene.childByName(backgroundName))) {
        return *shown;
    }
    // Above the dialogs that are added to the scene after it.
    auto* background = scene.addChild(create<ToastPlate>(), yl::MAX_INT);
    background->setName(backgroundName);
    auto* label = background->add<Label>("", TextStyle{.size = fontSize});
    label->setName(labelName);
    label->setBox({wrapWidth, 0});
    return *background;
}

/// `turned`: on a screen that shows turned, across its width.
void show(const std::string& message, double seconds, Color color, bool turned) {
    auto* scene = stage().runningScene();
    if (!scene || message.empty() || seconds < shortestSeconds) {
        return;
    }
    toastOn(*scene).show(message, seconds, color, turned);
}

} // namespace

void showToast(const std::string& message, double seconds, Color color) {
    // A run without a display, such as one of sessions alone, has no stage.
    if (runtime().find<Stage>()) {
        show(message, seconds, color, false);
    }
}

void ExternalFun::showToast_portrait(const std::string& message, double seconds, Color color) {
    show(message, seconds, color, true);
}

} // namespace zandrel
