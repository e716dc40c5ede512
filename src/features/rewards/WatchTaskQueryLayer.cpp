#include "features/rewards/WatchTaskQueryLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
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

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* WatchTaskQueryLayer = "rewards/WatchTaskQueryLayer.csb";
}

std::string watchTaskMessage(std::string_view gameName, int watchSeconds) {
    return fmt::format(
        "<#7B441B><35>Watch <#07F007>{}<#7B441B> for <#FF0000>{}s <#7B441B>and get\n \n rewarded with RS",
        escapeMarkup(gameName), watchSeconds);
}

void WatchTaskQueryLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::WatchTaskQueryLayer, *this);
    panel_ = root->require("panel_major");
    Node* bg = panel_->require("Image_BG");
    setText(*bg->require("Image_2")->require("Text_1"), "+₹" + plainAmount(task_.TaskAward));
    auto* message = ExternalFun::replaceRichText(*bg->require("Text_5"));
    setMarkup(*message, watchTaskMessage(gameName_, processState().tabServerAccountInfo.WatchTaskTime));
    bindButtons(*bg, {{"Button_Cancel", &WatchTaskQueryLayer::close},
                      {"Button_Cancel_0", &WatchTaskQueryLayer::close},
                      {"Button_GO", &WatchTaskQueryLayer::go}});
    EventTrack::record(TrackExternal::POP_GUID_WATCH_TASK);
    registerEventListenr();
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void WatchTaskQueryLayer::close() {
    sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    EventTrack::record(TrackExternal::GUID_WATCH_TASK_CLOSE);
    scaleTransitionOut(panel_);
}

void WatchTaskQueryLayer::go() {
    sendClientNotify(
        notice::EnterGame{.nKindID = task_.KindID, .teenpattiMode = task_.ServerLevel, .TaskID = task_.TaskId});
    EventTrack::record(TrackExternal::GUID_WATCH_TASK_GO);
    scaleTransitionOut(panel_);
}

} // namespace zandrel
