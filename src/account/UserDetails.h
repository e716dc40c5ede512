#pragma once

#include "foundation/MoneyType.h"

#include <optional>
#include <string>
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

/// A gift box of the referral centre, which opens once enough friends have been brought in.
struct SpreadGift {
    std::optional<std::int64_t> ConfigID; ///< Sent with a claim; a box without one cannot be claimed.
    std::int64_t SpreadNum = 0;           ///< Valid friends needed.
    std::optional<std::int64_t> PresentDiamond;
    std::optional<std::int64_t> PresentPropNum; ///< Large trumpets.
    bool Flag = false;                          ///< Claimed.
};

/// The referral centre's figures.
struct SpreadInfo {
    std::optional<std::string> sharelink;
    std::int64_t friendcount = 0; ///< Referred friends who have played enough to count.
    std::vector<SpreadGift> list;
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
    SpreadInfo tabSpreadInfo;

    /// Takes the `data` of the action's reply. The two lists and the referral figures stay as they are when it
    /// lacks them.
    void applyUserInfo(const Json& data);
};

} // namespace zandrel
