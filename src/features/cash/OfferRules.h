#pragma once

#include "account/Offers.h"
#include "account/ServerAccountInfo.h"
#include "foundation/Notify.h"

namespace zandrel {

class Json;
class Random;

namespace cash {

// Deposits

/// What a deposit gives, in rupees.
struct DepositGain {
    double cash = 0;
    double cashBack = 0;
    double bonus = 0;

    [[nodiscard]] double total() const { return cash + cashBack + bonus; }
};

DepositGain gainOf(const PayPackage& package);
/// The rupees that a package's button promises. Unlike `gainOf`, it takes cash and cash-back from the price.
double advertisedTotal(const PayPackage& package);
/// The price of the first package that reaches `preferredRupees`, and otherwise 1000.
std::int64_t defaultDepositPrice(const PayPackages& packages, std::optional<std::int64_t> preferredRupees);

// The bankruptcy gift

/// Amounts are rupees.
struct GiftPack {
    double PayPrice = 0;
    double send_bonus = 0;
    double send_amount = 0;
    double percent = 0; ///< Of extra cash and bonus together.
};

/// The packs of a "getbankruptcyinfo" reply, without those that have no price. None for a refusal.
std::vector<GiftPack> giftPacksOf(const Json& reply);

// The wheel

inline constexpr int wheelRestDegrees = 135;

/// The index of the first multiplier that makes `credit` out of the offer's loss.
std::optional<std::size_t> winningMultiplier(const BankruptcyLotteryOffer& offer, Money credit);
/// Degrees from the wheel's rest to a stop well inside `sector`, which counts from 1.
int spinDegrees(int sector, Random& random);

// The first-charge pack

/// The three days' amounts as a whole percentage of the first day's; none when that is 0.
std::optional<std::int64_t> rebatePercent(const tagFirstCashInfo& tier);
/// `day` counts from 1.
bool isDayClaimed(const CMD_GP_UserFirstCashResult& offer, int day);

// VIP cards

/// The player holds no card, or has collected the last day of one.
bool mayBuyVipCard(const ServerAccountInfo& userType);

} // namespace cash
} // namespace zandrel
