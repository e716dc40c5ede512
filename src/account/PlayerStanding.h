#pragma once

#include "account/UserState.h"

namespace zandrel {

struct WithdrawTip {
    bool show = false;
    std::string text{};       ///< Rich text. Empty when the tip does not apply to the player at all.
    double withdrawable = 0;  ///< Rupees.
    std::int64_t minimum = 0; ///< Whole rupees.
};

struct WithdrawLimits {
    int times = 0;
    Money amount = 0;
};

struct ServiceContact {
    std::optional<std::int64_t> dwUserID;
    std::string whatapp;
    std::string facebook;
};

/// The questions by which screens choose their offers, red dots and hints.
class PlayerStanding {
public:
    explicit PlayerStanding(const UserState& state) : state_(state) {}

    [[nodiscard]] bool GetTaskIsShowRedPot() const;
    [[nodiscard]] bool GetVipCardIsShowRedPot() const { return userType().VipCardRedPoint == 1; }
    [[nodiscard]] bool GetSignInIsShowRedPot() const { return userType().SignRedPoint == 1; }
    [[nodiscard]] bool GetMailIsShowRedPot() const { return userType().hasEmail > 0; }
    [[nodiscard]] bool GetVipGiftIsShowRedPot() const { return userType().VIPGiftRedPoint == 1; }
    [[nodiscard]] bool GetIsWithdrawBinding() const { return !state_.WithdrawMobile.empty(); }
    [[nodiscard]] bool GetIsPayBinding() const;
    /// For a player who has never withdrawn: shown from 60 % of the smallest withdrawal.
    [[nodiscard]] WithdrawTip GetIsShowWithDrawTip() const;

    [[nodiscard]] bool isPayUser() const;
    /// A paying player never is.
    [[nodiscard]] bool isBankruptcy() const;
    /// Came by an advert and is new.
    [[nodiscard]] bool isADUser() const;
    [[nodiscard]] bool isCanBuyirstPayGift() const { return userType().isCanBuyirstPayGift == 1; }
    [[nodiscard]] bool isCanBuyVip() const;
    [[nodiscard]] bool isCanMasterPath() const;
    /// Has paid enough to choose a room in the games for many players.
    [[nodiscard]] bool isGtBRRoomSelectMinPay() const;
    /// Has paid enough to bet in the room being entered. False when there is no such room.
    [[nodiscard]] bool isGtBetMinPay() const;

    /// An ordinary task is still in progress.
    [[nodiscard]] bool isGuidToTask() const;
    /// Is bankrupt and has the watch task open, and the game, if one is given, can be watched.
    [[nodiscard]] bool isGuidToWatch(std::optional<int> kindid = {}) const;
    /// That task's id.
    [[nodiscard]] std::optional<int> GetGuidToWatch(int kindid) const;

    [[nodiscard]] bool isHaveBonus(int GoldType) const { return userType().findBonus(GoldType) != nullptr; }
    /// The amount of the first unclaimed bonus of that kind, or 0.
    [[nodiscard]] Money GetBonusScore(int GoldType) const;

    /// 0 until the VIP configuration has arrived.
    [[nodiscard]] int getVipLv() const;
    /// A day's limits at the player's level: those of the last row when the level has none, and zeros without rows.
    [[nodiscard]] WithdrawLimits getWithdrawMaxTimesAndAmout() const;

    /// The contact in `tabServiceCache`, if it is complete and marked as customer service.
    [[nodiscard]] std::optional<ServiceContact> getServiceTab() const;

private:
    [[nodiscard]] const ServerAccountInfo& userType() const { return state_.tabServerAccountInfo; }
    [[nodiscard]] const UserTask* openWatchTask() const;

    const UserState& state_;
};

} // namespace zandrel
