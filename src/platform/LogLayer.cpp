#include "platform/LogLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "platform/LogManager.h"

namespace zandrel {
namespace {

constexpr float titleSize = 30;
constexpr float belowTop = 200;
constexpr int buttonOrder = 999;

struct LogButton {
    const char* name;
    const char* title;
    Color color;
    float fromCentre;
    void (LogManager::*action)();
};

constexpr LogButton buttons[] = {
    {"report", "点我\n上报\n日志", {0, 255, 0, 255}, 0, &LogManager::openDocumentInResourceFolder},
    {"clear", "点我\n清除\n日志", {255, 0, 0, 255}, -200, &LogManager::cleanGameLog},
};

} // namespace

void LogLayer::ctor() {
    const auto screen = stage().visibleSize();
    for (const auto& button : buttons) {
        auto* label = addChild(create<Label>(button.title), buttonOrder);
        label->setName(button.name);
        label->setFontSize(titleSize);
        label->setTextColor(button.color);
        label->setPosition(screen.width / 2 + button.fromCentre, screen.height - belowTop);

        TouchListener listener;
        listener.withinBounds = true;
        listener.ended = [label, action = button.action](const Touch& touch) {
            if (label->containsWorldPoint(touch.location)) {
                (LogManager::getInstance().*action)();
            }
        };
        label->setTouchListener(std::move(listener));
    }
}

} // namespace zandrel
