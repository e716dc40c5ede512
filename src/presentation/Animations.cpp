#include "presentation/Animations.h"

#include "engine/scene/Label.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Progress.h"

namespace zandrel::ExternalFun {
namespace {

constexpr Color clockStartColor{0, 208, 34};
constexpr Color clockEndColor{199, 0, 0};
constexpr int clockZOrder = 100;
constexpr const char* rollTimer = "rollNum";
constexpr double rollTicksPerSecond = 60;

/// Once clockwise round the clock's frame, from the top middle.
void addSpark(Node& clock, const std::string& particles, double duration) {
    constexpr float inset = 4;
    constexpr float corner = 3;
    const float w = clock.width() - inset;
    const float h = clock.height() - inset;
    const auto leg = [duration](double share, Vec2 to) { return act::moveTo(share * duration, to); };

    auto* spark = clock.add<Particles>(particles);
    spark->setPosition(w / 2, h);
    spark->setScale(2);
    spark->runAction(act::sequence({
        leg(0.110, {w - corner, h}),
        leg(0.001, {w, h - corner}),
        leg(0.281, {w, corner}),
        leg(0.001, {w - corner, 0}),
        leg(0.220, {corner, 0}),
        leg(0.001, {0, corner}),
        leg(0.281, {0, h - corner}),
        leg(0.001, {corner, h}),
        leg(0.074, {w / 2, h}),
    }));
}

} // namespace

Progress* CreateHeadClock(Node& parent, const HeadClockOptions& options) {
    auto* clock = parent.addChild(create<Progress>(options.picture), clockZOrder);
    clock->setTag(options.tag);
    clock->setPosition(options.position);
    clock->setScale(options.scale);
    clock->setColor(clockStartColor);
    clock->setReversed(true);
    clock->setPercent(100);
    clock->runAction(act::sequence({
        act::spawn({act::progressTo(options.duration, 0), act::tintTo(options.duration, clockEndColor)}),
        act::call([clock, onEnd = options.onEnd] {
            clock->removeFromParent();
            if (onEnd) {
                onEnd();
            }
        }),
    }));
    if (!options.particles.empty()) {
        addSpark(*clock, options.particles, options.duration);
    }
    return clock;
}

void RemoveHeadClock(int tag, Node* parent) {
    if (parent) {
        parent->removeChildByTag(tag);
    }
}

void scaleAnim(Node& node, double scaleTime) {
    node.setScale(0.6F);
    node.setOpacity(0);
    node.runAction(act::sequence(
        {act::spawn({act::scaleTo(scaleTime, 1.1F), act::fadeIn(scaleTime)}), act::scaleTo(0.1, 1), act::delay(0.1)}));
}

void rollNum(Label& label, std::int64_t endValue, RollOptions options) {
    const double interval = options.speed / rollTicksPerSecond;
    const auto tick = [&label, endValue, interval, options, elapsed = std::make_shared<double>()] {
        *elapsed += interval;
        const bool isDone = endValue <= 0 || hasElapsed(*elapsed, options.duration);
        const auto value =
            isDone ? endValue : static_cast<std::int64_t>(static_cast<double>(endValue) * *elapsed / options.duration);
        label.setText(options.prefix + std::to_string(value));
        if (isDone) {
            stopRollNum(label);
            if (options.onEnd) {
                options.onEnd();
            }
        }
    };
    label.every(interval, tick, rollTimer);
}

void stopRollNum(Label& label) {
    label.unschedule(rollTimer);
}

void DelayTimeAction(Node& parent, double seconds, std::function<void()> callback) {
    if (callback) {
        parent.after(seconds, std::move(callback));
    }
}

} // namespace zandrel::ExternalFun
