#include "account/PlayerStanding.h"

#include "engine/io/Json.h"
#include "foundation/RewardKinds.h"
#include "foundation/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace zandrel {
namespace {

constexpr int lastOrdinaryTaskType = 7;
constexpr int masterPathSteps = 4;
constexpr std::array watchableKinds{58, 59, 65};
constexpr int withdrawTipPercent = 60;

bool isWatchable(int kind) {
    return std::ranges::find(watchableKinds, kind) != watchableKinds.end();
}

double inRupees(Money amount) {
    return static_cast<double>(amount) / hundredthsPerRupee;
}

} // namespace

bool PlayerStanding::GetTaskIsShowRedPot() const {
    return std::ranges::count(state_.tabUserTasks, UserTask::rewardReady, &UserTask::TaskStatus) > 0;
}

bool PlayerStanding::GetIsPayBinding() const {
    return !state_.PayEmail.empty() && !state_.PayName.empty() && !state_.PayMobile.empty();
}

WithdrawTip PlayerStanding::GetIsShowWithDrawTip() const {
    if (!state_.tabAccountInfo.isLoggedIn() || state_.WitdrawCount > 0) {
        return {};
    }
    WithdrawTip tip{.withdrawable = inRupees(state_.tabAccountInfo.withdrawable()),
                    .minimum = userType().LessWithDrawScore};
    const auto minimum = static_cast<double>(tip.minimum);
    if (tip.withdrawable >= minimum) {
        tip.show = true;
        tip.text = fmt::format("<#FFFFFF><26>Foyer to lobby Withdraw <#FDF36A>₹{}", tip.minimum);
    } else {
        // A rupee has as many hundredths as a whole has percent.
        tip.show = static_cast<double>(state_.tabAccountInfo.withdrawable()) >= minimum * withdrawTipPercent;
        tip.text = fmt::format("<#FFFFFF><26>Need <#FDF36A>₹{:.1f} <#FFFFFF>more to withdraw <#FDF36A>₹{:.1f}",
                               minimum - tip.withdrawable, minimum);
    }
    return tip;
}

bool PlayerStanding::isPayUser() const {
    return state_.tabAccountInfo.bRechargeFlag || userType().PayTotalMoney > 0;
}

bool PlayerStanding::isBankruptcy() const {
    return state_.tabAccountInfo.lUserScore <= userType().BankruptcyScore && !isPayUser() &&
           userType().GroupStatus != 1;
}

bool PlayerStanding::isADUser() const {
    return userType().IsFirstRegister == 1 && userType().SourceType == 0;
}

bool PlayerStanding::isCanBuyVip() const {
    return userType().VIPDay == 0 || isHaveBonus(yl::BonusType::VIP);
}

bool PlayerStanding::isCanMasterPath() const {
    return userType().MasterPathStep < masterPathSteps;
}

bool PlayerStanding::isGtBRRoomSelectMinPay() const {
    return userType().BRRoomSelectMinPay != 0 && userType().PayTotalMoney >= userType().BRRoomSelectMinPay;
}

bool PlayerStanding::isGtBetMinPay() const {
    return state_.m_enterServerInfo && userType().PayTotalMoney >= state_.m_enterServerInfo->dwPlayLimit;
}

bool PlayerStanding::isGuidToTask() const {
    return std::ranges::any_of(state_.tabUserTasks, [](const UserTask& task) {
        return task.TaskType <= lastOrdinaryTaskType && task.TaskStatus == UserTask::inProgress;
    });
}

const UserTask* PlayerStanding::openWatchTask() const {
    const auto found = std::ranges::find_if(state_.tabUserTasks, [](const UserTask& task) {
        return task.TaskType == UserTask::watchType && task.TaskStatus == UserTask::inProgress;
    });
    return found == state_.tabUserTasks.end() ? nullptr : &*found;
}

bool PlayerStanding::isGuidToWatch(std::optional<int> kindid) const {
    return isBankruptcy() && openWatchTask() != nullptr && (!kindid || isWatchable(*kindid));
}

std::optional<int> PlayerStanding::GetGuidToWatch(int kindid) const {
    return isGuidToWatch(kindid) ? std::optional(openWatchTask()->TaskId) : std::nullopt;
}

Money PlayerStanding::GetBonusScore(int GoldType) const {
    const BonusEntry* bonus = userType().findBonus(GoldType);
    return bonus ? bonus->RewardCount : 0;
}

int PlayerStanding::getVipLv() const {
    const auto& levels = state_.tabAccountInfo.configs.VIP2Config;
    // The bounds are whole rupees, so the fraction never decides.
    const std::int64_t paidRupees = userType().PayTotalMoney / hundredthsPerRupee;
    if (levels.empty() || paidRupees < levels.front().MinAddCash) {
        return 0;
    }
    const auto reached = std::ranges::find_if(levels, [paidRupees](const VipLevel& level) {
        return !level.MaxAddCash || (paidRupees >= level.MinAddCash && paidRupees < *level.MaxAddCash);
    });
    return reached == levels.end() ? 0 : reached->VIPLevel;
}

WithdrawLimits PlayerStanding::getWithdrawMaxTimesAndAmout() const {
    const auto& levels = state_.tabAccountInfo.configs.VIP2Config;
    if (levels.empty()) {
        return {};
    }
    const int row = std::clamp(getVipLv(), 1, static_cast<int>(levels.size()));
    const VipLevel& level = levels[static_cast<std::size_t>(row - 1)];
    return {level.WDTimes, level.WDAmounts};
}

std::optional<ServiceContact> PlayerStanding::getServiceTab() const {
    enum Piece { UserId, WhatsApp, Facebook, IsService, Complete = 6 };
    const auto pieces = appdf::split(state_.tabServiceCache, ';');
    if (pieces.size() < Complete || pieces[IsService] != "1") {
        return std::nullopt;
    }
    return ServiceContact{Json(pieces[UserId]).integer(), pieces[WhatsApp], pieces[Facebook]};
}

} // namespace zandrel
