/*
 * Animates the numbers of the registered panels in two alternating phases, told apart by
 * `runSeconds_`. A new panel starts at 0 with its base as the whole distance, so it counts up from
 * nothing. `step` first drops panels that are gone, which `move` relies on, since it uses each
 * node unchecked.
 */
#include "lobby/plaza/JackpotTicker.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Label.h"
#include "foundation/Money.h"

namespace zandrel {
namespace {

constexpr double runLength = 3;
constexpr double restLength = 2;
constexpr double movesToTarget = 33;
constexpr int leastPercent = 95;
constexpr int mostPercent = 105;
constexpr double percent = 100;

} // namespace

std::string jackpotText(double rupees) {
    return rupeeSign + formatNumberThousands(rupees);
}

void JackpotTicker::add(Node& panel, std::optional<double> baseRupees) {
    if (!baseRupees) {
        return;
    }
    panels_.push_back(
        {.node = Weak<Node>(&panel), .base = *baseRupees, .target = *baseRupees, .stepBase = *baseRupees});
}

void JackpotTicker::step() {
    // A panel whose tile has gone is never touched again.
    std::erase_if(panels_, [](const Panel& panel) { return !panel.node || !panel.node->isRunning(); });
    if (runSeconds_ < runLength) {
        runSeconds_ += stepSeconds;
        restSeconds_ = 0;
        move();
        return;
    }
    restSeconds_ += stepSeconds;
    if (restSeconds_ > restLength) {
        runSeconds_ = 0;
        retarget();
        move();
    }
}

// The distance is taken from what is shown, so nothing jumps: base 1000 and a draw of 102 give
// target 1020, and a panel showing 960 then gains 60 / 33, about 1.82, per step.
void JackpotTicker::retarget() {
    for (Panel& panel : panels_) {
        panel.target = panel.base * rng().between(leastPercent, mostPercent) / percent;
        panel.stepBase = panel.target - panel.shown;
    }
}

void JackpotTicker::move() {
    for (Panel& panel : panels_) {
        panel.shown += panel.stepBase / movesToTarget;
        if (auto* number = panel.node->find<Label>("num")) {
            number->setText(jackpotText(panel.shown));
        }
    }
}

} // namespace zandrel
