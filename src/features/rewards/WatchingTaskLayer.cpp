/*
 * Runs a countdown from the watch time in the server's account info and enables the claim button
 * when the time is up. ctor fills the panel and starts a one-second timer; tick draws the
 * remaining time and, at the end, stops the timer and reports the task step. The player leaves
 * through onClose or onClaim, which both remove the layer. secondsLeft_ carries the state between
 * ticks.
 */
#include "features/rewards/WatchingTaskLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Texts.h"
#include "features/rewards/Tasks.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "net/HttpUtils.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr const char* countdown = "countdown";

void addCash() {
    EventTrack::record(TrackExternal::WATCH_TASK_ADDCASH);
    requestPopLayer(yl::POP_LAYER::ADDCASH);
}

} // namespace

void WatchingTaskLayer::ctor() {
    setName("WatchingTaskLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::WatchingTaskLayer, *this);
    bindButtons(*root, {{"btn_close", &WatchingTaskLayer::onClose},
                        {"btn_get", &WatchingTaskLayer::onClaim},
                        {"btn_addcash", addCash}});
    const auto& all = loginState().tabUserTasks;
    // A task id that is not in the list leaves the label as the layout has it.
    if (const auto task = std::ranges::find(all, taskId_, &UserTask::TaskId); task != all.end()) {
        root->require<Label>("Text_31")->setText("+₹" + plainAmount(task->TaskAward));
    }
    secondsLeft_ = processState().tabServerAccountInfo.WatchTaskTime;
    every(1, std::bind_front(&WatchingTaskLayer::tick, this), countdown);
    // Must follow the scheduling, because tick itself unschedules the timer when the time is
    // already up. It also takes a second off at once: a watch time of 10 first shows as "9S" and
    // completes nine timer ticks later, and a time of 1 or 0 completes right here.
    tick();
    EventTrack::record(TrackExternal::POP_WATCH_TASK);
}

void WatchingTaskLayer::tick() {
    Label& time = *require<Label>("Text_time");
    if (--secondsLeft_ > 0) {
        time.setText(std::to_string(secondsLeft_) + "S");
        return;
    }
    // Without this the timer would go on, and the step would be reported again each second.
    unschedule(countdown);
    require<Widget>("btn_get")->setEnabled(true);
    tasks::reportStep(taskId_);
    EventTrack::record(TrackExternal::WATCH_TASK_Complete);
    setTextKey(time, "watch_complete");
}

void WatchingTaskLayer::onClose() {
    EventTrack::record(TrackExternal::WATCH_TASK_CLOSE, secondsLeft_);
    removeFromParent();
}

void WatchingTaskLayer::onClaim() {
    // Not bound to the panel, whose removal would cancel it. The reward shows at the next refresh of the balance.
    HttpUtils::getInstance().newRequest("GET", yl::webApiUrl(), tasks::claimQuery(taskId_))->send();
    EventTrack::record(TrackExternal::WATCH_TASK_GET);
    removeFromParent();
}

} // namespace zandrel
