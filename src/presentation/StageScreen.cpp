/*
 * Lets lower libraries reach the stage through the `Screen` interface. It keeps no state and looks
 * the stage up at each call, so it may be installed before a stage exists.
 */
#include "presentation/StageScreen.h"

#include "engine/scene/Stage.h"
#include "foundation/Screen.h"
#include "presentation/Toast.h"

namespace zandrel {
namespace {

class StageScreen final : public Screen {
public:
    bool toast(const std::string& message, double seconds, ToastColor color) override {
        const auto* current = runtime().find<Stage>();
        if (!current || !current->runningScene()) {
            return false;
        }
        showToast(message, seconds, Color{color.r, color.g, color.b});
        // True means handed on, not shown: `showToast` still drops an empty message or one under a
        // second.
        return true;
    }
    [[nodiscard]] bool isPortrait() const override {
        const auto* current = runtime().find<Stage>();
        return current && current->isPortrait();
    }
    void setPortrait(bool portrait) override {
        if (auto* current = runtime().find<Stage>()) {
            current->setPortrait(portrait);
        }
    }
};

} // namespace

void installStageScreen() {
    runtime().install<Screen>(std::make_shared<StageScreen>());
}

} // namespace zandrel
