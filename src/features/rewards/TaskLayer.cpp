/*
 * Lists the player's tasks and acts on a row's button: claim the award, share a link or enter a
 * game. updateView rebuilds all rows from login_.tabUserTasks, the state shared with the rest of
 * the client. A press looks the record up again by id, then branches on its status and type.
 * getReward marks the task as claimed before it sends the request and undoes that if the claim
 * fails; its reply handler can outlive the layer, so it reaches the list and the lobby through
 * weak pointers.
 */
#include "features/rewards/TaskLayer.h"

#include "account/PlayerStanding.h"
#include "account/ServiceFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Bars.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "features/rewards/Tasks.h"
#include "foundation/GameIcons.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "net/HttpUtils.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"
#include "ui/WaitHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* whatsAppChat = "https://api.whatsapp.com/send?phone=";
constexpr double toastSeconds = 2;

bool isGameRow(const UserTask& task) {
    return task.ShowType == 2 || task.ShowType == 3;
}

std::string iconOf(const UserTask& task) {
    if (isGameRow(task)) {
        return ExternalFun::getGameIconPathFun(task.KindID) ? fmt::format("resource/task/{}.png", task.KindID) : "";
    }
    return task.TaskType == UserTask::shareType ? "resource/task/reward_1.png" : "";
}

/// None leaves the layout's.
std::optional<std::string> stateTextOf(const UserTask& task) {
    if (!isGameRow(task) && task.TaskType != UserTask::shareType) {
        return std::nullopt;
    }
    // Status comes before type, so a share task whose reward is ready reads as collectable, not as
    // one to share.
    if (task.TaskStatus != UserTask::inProgress) {
        return tr("task_collect");
    }
    if (!isGameRow(task)) {
        return tr("task_share");
    }
    // With Progress 3 and Innings 10, the "%s" of the translated text becomes "3/10".
    return ExternalFun::replaceAll(tr("task_play"), "%s", fmt::format("{}/{}", task.Progress, task.Innings));
}

void goToGame(const UserTask& task) {
    // Only a watch task sends its id along; for other types the notice carries none.
    sendClientNotify(notice::EnterGame{.nKindID = task.KindID,
                                       .teenpattiMode = task.ServerLevel,
                                       .TaskID = task.TaskType == UserTask::watchType ? std::optional<int>(task.TaskId)
                                                                                      : std::nullopt});
    EventClientTrack::record(ClientPoint::TASK_PLAYNOW_BTN, fmt::format("{},{}", task.KindID, task.ServerLevel));
}

} // namespace

void TaskLayer::ctor() {
    // Opening the list clears the after-game guide's mark, however the list came to open.
    login_.bOutGameGuid = false;
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::TaskLayer, *this);
    list_ = root->require<ListView>("lv_task");
    bindButton(*root->require<Widget>("btn_close"), [this] {
        // Checked before anything else, so a press during a transition neither records a close nor
        // asks the lobby to refresh.
        if (isInTransition()) {
            return;
        }
        EventClientTrack::record(ClientPoint::TASK_CLOSE_BTN);
        refreshLobbyAndClose();
    });
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->getUserInfo();
    }
    // ctor draws no rows itself: they appear with the first refresh notice, or when updateView is
    // called from outside.
    listeners_.push_back(listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { updateView(); }));
    listeners_.push_back(
        listenClientNotify<notice::DownloadGame>([this](const notice::DownloadGame&) { refreshLobbyAndClose(); }));
    open(root->require("panel_major"));
    updateLanguage();
}

void TaskLayer::onExit() {
    // Both handlers capture this layer, so they are dropped as it leaves the scene.
    listeners_.clear();
    continueChainAfter(yl::POP_LAYER::GUIDE_TO_TASK);
}

void TaskLayer::refreshLobbyAndClose() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->GetUserType();
    }
    close();
}

void TaskLayer::updateView() {
    list_->removeAllItems();
    for (const UserTask& task : tasks::rowsOf(login_.tabUserTasks)) {
        addRow(task);
    }
    // Counted from the rows just added, so the hint also appears when records exist but rowsOf
    // yields none.
    require("no_tasks")->setVisible(list_->itemCount() == 0);
}

void TaskLayer::addRow(const UserTask& task) {
    const bool inProgress = task.TaskStatus == UserTask::inProgress;
    Widget& row = *list_->addItem();
    row.setSelected(task.TaskStatus == UserTask::rewardReady);
    row.require<Label>("txt_num")->setText("+" + plainAmount(task.TaskAward));
    row.require<Label>("txt_taskname")->setText(ExternalFun::getGameLanguage(task.TaskName));
    row.require<Sprite>("img_icon")->setPicture(iconOf(task));
    // A task in progress shows its share, 0.25 as 25 percent; any other status shows a full bar.
    row.require<LoadingBar>("progress")
        ->setPercent(inProgress ? static_cast<float>(100 * tasks::shareDone(task)) : 100);
    if (const auto text = stateTextOf(task)) {
        row.require<Label>("text")->setText(*text);
    }

    Widget& button = *row.require<Widget>("btn_get");
    // During a game only tasks still in progress lose their button, as it would share or enter a
    // game. Rewards can still be collected at the table.
    button.setVisible(!(inProgress && inGame_));
    button.setSelected(row.isSelected());
    button.setEnabled(task.TaskStatus != UserTask::rewardTaken);
    bindButton(button, [this, id = task.TaskId] { onRowButton(id); });
}

void TaskLayer::onRowButton(int taskId) {
    // A share closes the list, which cannot close while it opens: the link would open again at the next press.
    const UserTask* record = tasks::findUnclaimed(login_.tabUserTasks, taskId);
    if (!record || isInTransition()) {
        return;
    }
    // The record is copied because getReward changes the list this pointer looks into. A ready
    // reward is tested before the type, so a finished share task is claimed rather than shared
    // again.
    if (const UserTask task = *record; task.TaskStatus == UserTask::rewardReady) {
        EventClientTrack::record(ClientPoint::TASK_REWARD_BTN);
        getReward(task);
    } else if (task.TaskType == UserTask::shareType) {
        share(taskId);
    } else {
        goToGame(task);
    }
}

void TaskLayer::share(int taskId) {
    // Without a service contact there is no link to open and no step to report; the list closes
    // all the same.
    if (const auto contact = standing().getServiceTab()) {
        EventClientTrack::record(ClientPoint::TASK_SHARE_BTN);
        if (taskId != 0) {
            // Reported before the browser is tried, so the step does not depend on the link
            // opening; the result only picks the tracking point. Id 0 reports nothing.
            tasks::reportStep(taskId);
        }
        const bool opened = MultiPlatform::getInstance().openBrowser(whatsAppChat + contact->whatapp);
        EventClientTrack::record(opened ? ClientPoint::TASK_SHARE_SUCCESS : ClientPoint::TASK_SHARE_FAILD);
    }
    close();
}

void TaskLayer::getReward(const UserTask& task) {
    // Marking first keeps a second press from sending a second claim, since onRowButton looks for
    // unclaimed tasks only. What it returns is kept to undo the mark.
    const auto before = tasks::markClaimed(login_.tabUserTasks, task.TaskId);
    // The award is the lobby's to show, so the answer is read even if the list has gone first (the back key): the
    // request lives with the lobby, and only the list's own redrawing needs the list.
    Node* lobby = sceneAs<Node>();
    // The handler holds login by reference, so that state must outlive the request and not just
    // the layer. The award is copied, as the task passed in is gone by the time of the reply.
    HttpUtils::getInstance()
        .newRequest("GET", yl::webApiUrl(), tasks::claimQuery(task.TaskId))
        ->bind(lobby ? *lobby : *this)
        .subscribe([list = Weak<TaskLayer>(this), lobby = Weak<Node>(lobby), before, award = task.TaskAward,
                    &login = login_](RequestState state, const Json& reply, const std::string&) {
            // Done ahead of the branches, so the wait ends on success, refusal and failed request
            // alike. If the lobby is gone the cast gives null and this is skipped.
            if (auto* waits = dynamic_cast<WaitHost*>(lobby.get())) {
                waits->dismissPopWait();
            }
            const bool answered = state == RequestState::Success;
            // A claim succeeds only if the request got through and the reply's code is 1;
            // everything else falls through to the undo.
            if (answered && reply["code"].integer() == 1) {
                return onClaimed(award, dynamic_cast<LobbyHost*>(lobby.get()));
            }
            // The undo works on the login state, so it happens even when the list has closed; only
            // the redraw depends on the list.
            tasks::restore(login.tabUserTasks, before);
            if (list) {
                list->updateView();
            }
            // Only a reply has a message to show. A request that got none restores the task
            // without a toast or a failure event.
            if (answered) {
                EventClientTrack::record(ClientPoint::TASK_REWARD_FAILD);
                toastServerText(reply["msg"].text().value_or(""));
            }
        });
}

// Static, as the layer may be gone by now. The toast appears for every successful claim, but the
// coin animation and the refresh of score and user info need a lobby and an award above zero.
void TaskLayer::onClaimed(Money award, LobbyHost* lobby) {
    showToast(tr("receive success"), toastSeconds);
    EventClientTrack::record(ClientPoint::TASK_REWARD_SUCCESS);
    if (lobby && award > 0) {
        lobby->playJinbiAnima(award);
        lobby->queryUserScoreInfo();
        lobby->getUserInfo();
    }
}

} // namespace zandrel
