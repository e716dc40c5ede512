#pragma once

#include "foundation/Money.h"

#include <vector>

namespace zandrel {

class Json;

struct UserTask {
    // Values of `TaskType`. Every other one is played in the game `KindID`.
    static constexpr int watchType = 11;
    static constexpr int shareType = 12;
    // Values of `TaskStatus`.
    static constexpr int inProgress = 0;
    static constexpr int rewardReady = 1;
    static constexpr int rewardTaken = 2;

    int TaskId = 0;
    int TaskType = 0;
    int TaskStatus = inProgress;
    int Innings = 0; ///< Games to play.
    int Progress = 0;
    Money TaskAward = 0;
    int ShowType = 0; ///< 2 and 3 show the game's icon and the progress.
    int KindID = 0;
    int ServerLevel = 0;
    std::string TaskName{}; ///< A key of the language table.
};

struct UserCoupon {
    int DiscountID = 0;
    int ConfigID = 0;
    double PayPrice = 0; ///< Rupees.
    double Persent = 0;  ///< The bonus, in percent of the deposit.
};

/// What the web action "getuserinfo" says about the player.
struct UserDetails {
    int WitdrawCount = 0; ///< Withdrawals made.
    std::string WithdrawEmail;
    std::string WithdrawName;
    std::string WithdrawMobile; ///< Empty while no phone is bound for withdrawals.
    std::string PayEmail;
    std::string PayName;
    std::string PayMobile;
    int IsFirstPayCash = 0;
    int IsFirstPayGift = 0;
    int IsMsgRed = 0; ///< Unread mail.
    std::vector<UserCoupon> tabUserCoupon;
    std::vector<UserTask> tabUserTasks;
    std::optional<int> on_shelf = 0; ///< 1 when the app is listed in the store.
    std::string luodi_url;           ///< The landing page.
    int share_client = 0;

    /// Takes the `data` of the action's reply. The two lists stay as they are when it lacks them.
    void applyUserInfo(const Json& data);
};

} // namespace zandrel
