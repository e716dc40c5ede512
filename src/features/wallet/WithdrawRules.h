#pragma once

#include "account/PlayerStanding.h"
#include "account/ShopDetailFrame.h"
#include "foundation/MoneyType.h"
#include "platform/ClientPoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

inline constexpr std::size_t phoneDigits = 10;
inline constexpr std::size_t amountButtonCount = 6;

/// The two payout forms as typed, without spaces.
struct PayoutDetails {
    bool bModeUpi = false;
    std::string upi{};
    std::string name{};
    std::string ifsc{};
    std::string account{};
    std::string email{};
    std::string phone{}; ///< Without the country code.
};

/// What decides whether the player may withdraw now.
struct WithdrawStanding {
    bool infoArrived = false; ///< The server has sent the payout details and today's figures.
    std::int64_t timesToday = 0;
    Money amountToday = 0;
    WithdrawLimits limits{};
    Money winnings = 0;
};

/// Why something that the player asked for is not sent.
struct Refusal {
    std::string_view textKey;
    std::optional<ClientPoint> point{}; ///< What to track.
};

/// The number without a country code before it.
std::string localNumber(std::string_view mobile);
/// An Indian mobile number has ten digits and begins with 4 to 9.
std::optional<Refusal> checkMobile(std::string_view phone);

/// Whole rupees, one for each button. The first is always the smallest withdrawal, whatever its package costs.
std::vector<std::int64_t> withdrawAmounts(const std::vector<std::int64_t>& prices, std::int64_t leastRupees);

/// The first check that the withdrawal fails. In its text, "%d" stands for the daily count limit.
std::optional<Refusal> checkWithdrawal(std::int64_t rupees, const PayoutDetails& payout,
                                       const WithdrawStanding& standing);
WithdrawRequest withdrawRequest(std::int64_t rupees, const PayoutDetails& payout);

} // namespace zandrel
