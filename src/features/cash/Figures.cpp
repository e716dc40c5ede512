/*
 * Formats amounts and runs the countdowns and pulses that the cash pop-ups share. Countdown and
 * pulse keep their state on the node itself, as a named timer and as running actions, so a caller
 * needs only the node to stop them.
 */
#include "features/cash/Figures.h"

#include "engine/scene/Node.h"
#include "engine/widgets/Texts.h"
#include "foundation/Calendar.h"
#include "foundation/Money.h"
#include "foundation/PlainText.h"

namespace zandrel::cash {
namespace {

constexpr const char* countdownTimer = "countdown";

} // namespace

double inRupees(Money amount) {
    return static_cast<double>(amount) / hundredthsPerRupee;
}

std::string plainNumber(double number) {
    // Fewer digits than a double has, so that the rounding errors of sums do not show.
    return fmt::format("{:.14g}", number);
}

std::string price(double rupees) {
    return rupeeSign + plainNumber(rupees);
}

std::int64_t secondsToMidnight() {
    return ExternalFun::GetLastTime(ExternalFun::TimeType::TODAY);
}

void write(const Node& root, std::string_view path, std::string text) {
    setText(*root.require(path), std::move(text));
}

void show(const Node& root, std::string_view path, bool visible) {
    root.require(path)->setVisible(visible);
}

void startCountdown(Node& label, std::int64_t seconds, std::function<void()> onEnd) {
    setText(label, clockText(seconds));
    // The count sits behind a shared pointer because the lambda is not mutable and could not lower
    // a plain copy. From 2 the label reads 2, 1, 0, and the third tick ends it.
    const auto tick = [&label, left = std::make_shared<std::int64_t>(seconds), onEnd = std::move(onEnd)] {
        if (--*left >= 0) {
            return setText(label, clockText(*left));
        }
        stopCountdown(label);
        if (onEnd) {
            onEnd();
        }
    };
    label.every(1, tick, countdownTimer);
}

void stopCountdown(Node& label) {
    label.unschedule(countdownTimer);
    setText(label, "");
}

// Ends all other actions of the node too, so that two pulses never pull at its scale together.
void pulse(Node& node, float first, float second, double stepSeconds) {
    node.stopAllActions();
    node.runAction(act::forever(act::sequence({act::scaleTo(stepSeconds, first), act::scaleTo(stepSeconds, second)})));
}

void stopPulse(Node& node) {
    node.stopAllActions();
    // The actions may stop between two sizes, so the scale is put back by hand.
    node.setScale(1);
}

} // namespace zandrel::cash
