/*
 * Drives the referral popup: it asks the server for the player's share record, draws three
 * milestones from it and sends claims and shares. Requests go out through session_ and their
 * answers return to onShareCallBack, which either redraws the milestones or, after a paid claim,
 * plays the reward and asks for the record again. The share buttons meet in Share, which builds
 * the link afresh at the tap. The session is created in ctor before anything uses it and is shut
 * down in onExit.
 */
#include "features/referral/TargetShareLayer.h"

#include "account/PlayerStanding.h"
#include "account/SystemConfig.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/Encoding.h"
#include "engine/widgets/Bars.h"
#include "engine/widgets/Texts.h"
#include "foundation/Calendar.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/Sharing.h"
#include "net/SessionManager.h"
#include "platform/ComponentChannel.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {
namespace {

// Names the repeating timer that initView starts.
constexpr const char* countdownKey = "midnight";
constexpr double toastSeconds = 1.5;
constexpr const char* shareTitle = "share app";
constexpr const char* shareMessage = "I love this APP! Play it every day! register get 10 rupees! Join me now! ";
constexpr const char* downloadLabel = "Download link:";
constexpr std::array claimButtons{"Button_1", "Button_2", "Button_3"};

std::string shareLink() {
    return referralLink(yl::servers().HTTP_URL_PHP, loginState().tabAccountInfo.dwGameID,
                        processState().tabSystemConfig.shereClientType);
}

// Handed to the platform as the answer callback of a share; an empty answer shows nothing.
void showShareAnswer(const std::string& answer) {
    // "true" is the host's word for a share that went out, not a message.
    if (!answer.empty() && answer != "true") {
        showToast(answer, toastSeconds);
    }
}

} // namespace

// Builds the button texts from one record. With 2 friends brought in and a milestone of 5, the
// progress is "2/5" and the button is not claimable; at 5 or more it is, as long as cbIsGetReward
// is still 0.
std::array<MilestoneView, 3> milestoneViews(const CMD_GP_ShareResult& info) {
    std::array<MilestoneView, 3> views;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const tagSpreadInfo& milestone = info.tgSpreadInfo.at(i);
        views.at(i) = {.reward = rupeeSign + plainAmount(milestone.lSpreadReward),
                       .friends = fmt::format("{} friends", milestone.dwSpreadCount),
                       .progress = fmt::format("{}/{}", info.wSpreadCount, milestone.dwSpreadCount),
                       .claimable = info.wSpreadCount >= milestone.dwSpreadCount && milestone.cbIsGetReward == 0};
    }
    return views;
}

float milestonePercent(const CMD_GP_ShareResult& info) {
    const std::uint32_t last = info.tgSpreadInfo.back().dwSpreadCount;
    // Keeps the division below from dividing by zero.
    if (last == 0) {
        return 100;
    }
    // With a last milestone of 20, 3 friends give 15 and 25 friends give 125, which is capped at
    // 100.
    return std::min(100.0F, static_cast<float>(info.wSpreadCount) * 100 / static_cast<float>(last));
}

// The channel code is percent-encoded because it may hold characters that would break the query;
// the web base goes in as it is. Game id 123 without a channel ends the link at "from_gameid=123".
std::string referralLink(std::string_view webBase, std::uint32_t gameId, std::string_view channelCode) {
    std::string link = fmt::format("{}/down/?from_gameid={}", webBase, gameId);
    if (!channelCode.empty()) {
        link += fmt::format("&channelCode={}", percentEncode(channelCode));
    }
    return link;
}

std::optional<int> openShareTask(const std::vector<UserTask>& tasks) {
    std::optional<int> found;
    // The loop runs to the end on purpose: if tasks 4 and 9 are both open share tasks, 9 is
    // returned.
    for (const UserTask& task : tasks) {
        if (task.TaskType == UserTask::shareType && task.TaskStatus == UserTask::inProgress) {
            found = task.TaskId;
        }
    }
    return found;
}

void TargetShareLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::refer, *this);
    panel_ = root->require("panel_major");
    bindButtons(*panel_, {{"btn_close", [this] { animationRemove(); }}});
    // Outcomes come back to onShareCallBack. The session must exist before the request on the next
    // line, and onExit relies on it too.
    session_ = SessionManager::getInstance().createLoginSession<TargetShareFrame>(
        std::bind_front(&TargetShareLayer::onShareCallBack, this), this);
    session_->onGetShareInfo();
    root->layoutNow();
    scaleTransitionIn(panel_);
    using yl::ThirdParty;
    Node* share = root->require("Panel");
    // The automatic click sound is off because Share plays the sound itself; with both, a tap
    // would sound twice. An empty target stands for copying the link.
    bindButtons(*share,
                {{"btn_whatsapp", [this] { Share(ThirdParty::WHATSAPP); }},
                 {"btn_facebook", [this] { Share(ThirdParty::FACEBOOK); }},
                 {"btn_message", [this] { Share(ThirdParty::SMS); }},
                 {"btn_copy", [this] { Share(std::nullopt); }}},
                ClickSound::Off);
    bindButtons(*share, {{"btn_youtube", [this] { openService(); }}}, ClickSound::Off);
    updateLanguage();
}

// Removes the popup at once, without a transition out, so the hide event is sent from here.
// closed_ makes a second tap harmless, and a tap during a transition is ignored.
void TargetShareLayer::animationRemove() {
    if (closed_ || isInTransition()) {
        return;
    }
    closed_ = true;
    sendHideEvent();
    finishRemoval();
}

void TargetShareLayer::onExit() {
    // However the screen goes, no later report reaches it.
    if (session_->onConnectionIsActive()) {
        session_->onCloseSocket();
    }
    session_->onClean();
    session_->unsubscribe();
}

void TargetShareLayer::onShareCallBack(const ShareOutcome& outcome) {
    // Comes before the outcome is examined, so the wait ends for an outcome of neither kind as
    // well.
    dismissPopWait();
    if (const auto* info = std::get_if<ShareInfo>(&outcome)) {
        initView(info->record);
    } else if (const auto* package = std::get_if<SharePackage>(&outcome)) {
        // A claim changes the record, so it is fetched again; the answer passes through initView,
        // which redraws the buttons from the server's state.
        session_->onGetShareInfo();
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->playJinbiAnima(package->record);
        }
    }
}

// Runs for every record received, so it must stand being repeated: texts, enabled states and click
// handlers are set anew, while the countdown is started once.
void TargetShareLayer::initView(const CMD_GP_ShareResult& info) {
    Node* milestones = panel_->require("Image_10");
    milestones->require<LoadingBar>("LoadingBar_1")->setPercent(milestonePercent(info));
    const auto views = milestoneViews(info);
    for (std::size_t i = 0; i < views.size(); ++i) {
        auto* button = milestones->require<Widget>(claimButtons.at(i));
        setText(*button->require("txt_score"), views.at(i).reward);
        setText(*button->require("txt_fri"), views.at(i).friends);
        setText(*button->require("Text_19"), views.at(i).progress);
        button->setEnabled(views.at(i).claimable);
        // Claims count milestones from 1, so Button_1, at index 0, sends 1.
        const auto milestone = static_cast<std::uint32_t>(i + 1);
        button->onClick([this, milestone] {
            ExternalFun::playClickEffect();
            sendCoin(milestone);
        });
    }
    // exchange returns the old flag: false on the first record, true later, so a refresh after a
    // claim starts no second timer.
    if (!std::exchange(countdown_, true)) {
        // Draws the time now instead of leaving the label to the first tick.
        showTimeLeft();
        every(
            1, [this] { showTimeLeft(); }, countdownKey);
    }
}

void TargetShareLayer::showTimeLeft() {
    setText(*panel_->require("Image_2/Text_10"), clockText(ExternalFun::GetLastTime(ExternalFun::TimeType::TODAY)));
}

void TargetShareLayer::sendCoin(std::uint32_t milestone) {
    session_->onGetPackage(milestone);
}

void TargetShareLayer::Share(std::optional<yl::ThirdParty> target) {
    ExternalFun::playClickEffect();
    const std::string link = shareLink();
    const MultiPlatform& platform = MultiPlatform::getInstance();
    if (!target) {
        // Copying returns before the task notice below, so it does not count towards a share task.
        platform.copyToClipboard(link);
        showToast("share url already copied", toastSeconds);
        return;
    }
    // The task counts the attempt: the phone does not say reliably whether a share went out.
    if (const auto task = openShareTask(loginState().tabUserTasks)) {
        sendClientNotify(notice::WatchTask{.TaskID = *task});
    }
    // Facebook receives the link as an argument of its own; for the other targets it is written
    // into the message after the download label.
    if (*target == yl::ThirdParty::FACEBOOK) {
        platform.shareToTarget(*target, showShareAnswer, shareTitle, shareMessage, link);
    } else {
        platform.shareToTarget(*target, showShareAnswer, shareTitle,
                               fmt::format("{}{}{}", shareMessage, downloadLabel, link), "");
    }
}

// Prefers the component channel. Without it, a chat with the service contact opens in the browser,
// and with no contact number either, the tap does nothing.
void TargetShareLayer::openService() {
    if (ComponentChannel::isEnabled()) {
        ComponentChannel::customer();
        return;
    }
    if (const auto contact = standing().getServiceTab(); contact && !contact->whatapp.empty()) {
        MultiPlatform::getInstance().openBrowser(settings().clickToChatUrl +
                                                 "?phone=" + percentEncode(contact->whatapp));
    }
}

} // namespace zandrel
