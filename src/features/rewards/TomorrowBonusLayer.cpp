#include "features/rewards/TomorrowBonusLayer.h"

#include "account/PlayerStanding.h"
#include "account/ServerAccountInfo.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Texts.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/RewardKinds.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LobbyHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace yl::csbName {
constexpr const char* TomorrowBonusLayer = "rewards/TomorrowBonusLayer.csb";
}

namespace {

constexpr std::size_t rowCount = 4;
/// What binding a withdrawal phone brings.
constexpr Money bindingReward = 1000;

} // namespace

std::vector<TomorrowBonus> tomorrowBonuses(const ServerAccountInfo& userType, bool guideToWatch, bool bindingOpen,
                                           bool phoneBound) {
    using enum TomorrowBonus::Go;
    std::vector<TomorrowBonus> rows;
    if (userType.SignTomorrow > 0) {
        rows.push_back({"7 Day Package", userType.SignTomorrow, "emoji:🎁", SignIn});
    }
    if (userType.DailyTaskScore > 0) {
        rows.push_back({"Daily Task", userType.DailyTaskScore, "emoji:📋", DailyTask});
    }
    if (guideToWatch) {
        rows.push_back({"Novice Task", userType.OnceTaskScore, "emoji:📺", NoviceTask});
    }
    if (bindingOpen && !phoneBound) {
        rows.push_back({"Binding Rewards", bindingReward, "emoji:📱", Binding});
    }
    return rows;
}

void TomorrowBonusLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::TomorrowBonusLayer, *this);
    panel_ = root->require("panel_major");
    initView(*panel_->require("bg"));
    registerEventListenr();
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void TomorrowBonusLayer::initView(Node& bg) {
    const auto rows =
        tomorrowBonuses(processState().tabServerAccountInfo, standing().isGuidToWatch(),
                        processState().tabSystemConfig.WD3Merage1_isOpen == 1, standing().GetIsWithdrawBinding());
    for (std::size_t index = 0; index < rowCount; ++index) {
        Node* panel = bg.require(fmt::format("Bonus_{}", index + 1));
        if (index >= rows.size()) {
            panel->setVisible(false);
            continue;
        }
        const TomorrowBonus& row = rows[index];
        setTextKey(*panel->require("Title"), std::string(row.title));
        setText(*panel->require("Bonus"), "₹" + plainAmount(row.amount));
        panel->require<Sprite>("ico")->setPicture(row.icon);
        bindButtons(*panel, {{"Button_Go", [this, go = row.go] { this->go(go); }}});
    }
    bindButtons(bg, {{"btn_close", [this] { scaleTransitionOut(panel_); }}});
}

void TomorrowBonusLayer::go(TomorrowBonus::Go where) {
    using enum TomorrowBonus::Go;
    switch (where) {
    case SignIn:
        requestPopLayer(yl::POP_LAYER::SIGN);
        scaleTransitionOut(panel_);
        return;
    case DailyTask:
        sendClientNotify(yl::CLIENT_MSG_POP_TASK);
        scaleTransitionOut(panel_);
        return;
    case Binding: sendClientNotify(yl::CLIENT_MSG_POP_KYC); return;
    case NoviceTask: {
        const auto& tasks = loginState().tabUserTasks;
        const auto task = std::ranges::find_if(tasks, [](const UserTask& each) {
            return each.TaskType == UserTask::watchType && each.TaskStatus == UserTask::inProgress;
        });
        if (task != tasks.end()) {
            sendClientNotify(
                notice::EnterGame{.nKindID = task->KindID, .teenpattiMode = task->ServerLevel, .TaskID = task->TaskId});
        }
        return;
    }
    }
}

void TomorrowBonusLayer::getReward() const {
    auto* lobby = sceneAs<LobbyHost>();
    if (lobby == nullptr) {
        return;
    }
    for (const BonusEntry& bonus : processState().tabServerAccountInfo.AccountBonus) {
        if (bonus.GoldType == yl::BonusType::SignIn) {
            lobby->getBonus(bonus.BonusID, bonus.GoldType);
        }
    }
}

} // namespace zandrel
