#include "features/rewards/TaskQueryLayer.h"

#include "engine/scene/Progress.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Texts.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/ResourceNames.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "ui/Markup.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* TaskQueryLayer = "rewards/TaskQueryLayer.csb";
}

namespace {

constexpr const char* progressPicture = "resource/common/ProgressTimer.png";

} // namespace

std::string taskQueryMessage(const UserTask& task) {
    // Only numbers enter the markup.
    return fmt::format("<#FF0000><35>Complete <#006cff>{} <#FF0000>tasks to get <#006cff>₹{}", task.Innings,
                       plainAmount(task.TaskAward));
}

float taskProgressPercent(const UserTask& task) {
    if (task.Innings <= 0) {
        return 0;
    }
    const float percent = static_cast<float>(task.Progress) / static_cast<float>(task.Innings) * 100;
    return std::clamp(percent, 0.0f, 100.0f);
}

void TaskQueryLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::TaskQueryLayer, *this);
    panel_ = root->require("panel_major");
    Node* bg = panel_->require("Image_BG");
    auto* message = ExternalFun::replaceRichText(*bg->require("Text_5_0"));
    setMarkup(*message, taskQueryMessage(task_));

    const float percent = taskProgressPercent(task_);
    Node* holder = bg->require("Image_ProgressTimer");
    auto bar = create<Progress>(progressPicture);
    bar->setKind(Progress::Kind::Bar);
    bar->setAnchor(anchor::bottomLeft);
    bar->setSize(holder->size());
    bar->setPercent(percent);
    holder->addChild(std::move(bar));
    setText(*bg->require("ProgressTimer_tip")->require("Text"), "₹" + plainAmount(task_.TaskAward));

    bindButtons(*bg, {{"Button_Cancel", &TaskQueryLayer::close},
                      {"Button_Cancel_0", &TaskQueryLayer::close},
                      {"Button_GO", &TaskQueryLayer::go}});
    EventTrack::record(TrackExternal::TASK_QUERY, percent);
    registerEventListenr();
    root->layoutNow();
    scaleTransitionIn(panel_);
    updateLanguage();
}

void TaskQueryLayer::close() {
    sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    EventTrack::record(TrackExternal::TASK_QUERY_CLOSE);
    scaleTransitionOut(panel_);
}

void TaskQueryLayer::go() {
    sendClientNotify(notice::EnterGame{.nKindID = task_.KindID, .teenpattiMode = task_.ServerLevel});
    EventTrack::record(TrackExternal::TASK_QUERY_GO);
    scaleTransitionOut(panel_);
}

} // namespace zandrel
