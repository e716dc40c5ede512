/*
 * Builds the overlays that block touches while something is awaited, and the reconnect display
 * that counts down. The plain waits share one build routine and differ in layout and speed of the
 * spinner. PopWait adds a time limit, at which it asks its host to dismiss it.
 */
#include "ui/ClientPopWait.h"

#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/ResourceNames.h"
#include "presentation/Layouts.h"
#include "ui/WaitHost.h"

namespace zandrel {
namespace {

constexpr int firstCountShown = 10;
/// The same layout in landscape and in portrait.
constexpr const char* popWaitLayout = "public/PopWait.csb";

// One value for the whole runtime: setTimeOut changes later calls of show, not a wait already on
// screen.
struct TimeOut {
    double seconds = 8;
};

} // namespace

void WaitOverlay::build(std::string_view layout, double secondsPerTurn, bool portrait) {
    setSize(stage().visibleSize());
    setTouchListener({.barrier = true});
    // A transparent overlay has no spinner, but it already blocks touches by now.
    if (transparent_) {
        return;
    }
    auto* root =
        portrait ? ExternalFun::loadRootCSBNew_portrait(layout, *this) : ExternalFun::loadRootCSBNew(layout, *this);
    root->require("spinner")->runAction(act::forever(act::rotateBy(secondsPerTurn, 360)));
}

void WaitOverlay::dismiss() {
    if (!std::exchange(dismissed_, true)) {
        // Has to come before the removal is queued, or it would cancel that as well. A second
        // dismissal does nothing.
        stopAllActions();
        runAction(act::removeSelf());
    }
}

void PopWait::ctor() {
    build(popWaitLayout, 1);
}

void PopWait::setTimeOut(double seconds) {
    runtime().obtain<TimeOut>().seconds = seconds;
}

PopWait* PopWait::show(Node& parent) {
    runAction(act::after(runtime().obtain<TimeOut>().seconds, [this] {
        // The parent is looked up when the time is over; under a parent that is no WaitHost the
        // limit has no effect.
        if (auto* host = dynamic_cast<WaitHost*>(this->parent())) {
            host->dismissPopWait();
        }
    }));
    return showWithNoTimeout(parent);
}

PopWait* PopWait::showWithNoTimeout(Node& parent) {
    parent.addChild(shared_from_this());
    return this;
}

void PopWait_portrait::ctor() {
    build(popWaitLayout, 1, true);
}

void BootPopWait::ctor() {
    build("BaseWait.csb", 2);
}

void ReConnectPopWait::ctor() {
    tip_ = ExternalFun::loadRootCSBNew(yl::csbName::ReConnectPopWait, *this)->require<Label>("txt_waittip");
    showCount(firstCountShown);
    every(1, [this] { tick(); });
}

void ReConnectPopWait::tick() {
    // The display stops at 00 while the count goes on below zero, and onTick_ gets those negative
    // values too.
    if (--secondsLeft_ >= 0) {
        showCount(secondsLeft_);
    }
    if (onTick_) {
        onTick_(secondsLeft_);
    }
}

void ReConnectPopWait::showCount(int seconds) {
    tip_->setText(fmt::format("{}... {:02}", tr("network_error1"), seconds));
}

} // namespace zandrel
