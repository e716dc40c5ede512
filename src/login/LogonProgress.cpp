#include "login/LogonProgress.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Particles.h"
#include "engine/widgets/Bars.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* timerKey = "count";
constexpr double stepSeconds = 0.01;
constexpr int largestStep = 5;
constexpr int full = 100;

} // namespace

LogonProgress::LogonProgress(Node& area)
    : area_(area), bar_(area.require<LoadingBar>("logon_sp_bar")), label_(area.require<Label>("AtlasLabel_1")),
      thumb_(bar_->add<Particles>("logon/tuowei.plist")) {
    hide();
}

void LogonProgress::play(std::function<void()> onFull) {
    onFull_ = std::move(onFull);
    counter_ = 0;
    show(counter_);
    area_.setVisible(true);
    area_.every(
        stepSeconds, [this] { step(); }, timerKey);
}

void LogonProgress::hide() {
    area_.setVisible(false);
    show(0);
}

void LogonProgress::step() {
    counter_ = std::min(full, counter_ + rng().between(1, largestStep));
    show(counter_);
    if (counter_ == full) {
        area_.unschedule(timerKey);
        onFull_();
    }
}

void LogonProgress::show(int percent) {
    bar_->setPercent(static_cast<float>(percent));
    label_->setText(fmt::format("{}%", percent));
    thumb_->setPosition(bar_->width() * bar_->percent() / full, bar_->height() / 2);
}

} // namespace zandrel
