/*
 * Decides whether a withdrawal may be sent and builds the request for it. checkWithdrawal runs its
 * groups in a fixed order: missing details, then the amount and the daily limits, then the format
 * of the bank form. The first refusal ends the run, and an empty optional means that nothing was
 * refused. Nothing is stored between calls, so the answer rests on the details and standing passed
 * in. withdrawRequest repeats none of these checks.
 */
#include "features/wallet/WithdrawRules.h"

#include "account/SmsCode.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace zandrel {
namespace {

constexpr std::int64_t leastWithdrawalRupees = 100;
constexpr std::size_t shortestAccount = 9;
constexpr std::size_t longestAccount = 18;

bool contains(const std::string& text, const char* pattern) {
    return std::regex_search(text, std::regex(pattern));
}

std::optional<Refusal> checkKYCCorrect(const PayoutDetails& payout, bool infoArrived) {
    // The text depends on whether the server's data has arrived; which fields count as missing
    // does not.
    const std::string_view text = infoArrived ? "withdraw_incomplete" : "database_tip1";
    if (payout.bModeUpi) {
        return payout.upi.empty() ? std::optional(Refusal{text}) : std::nullopt;
    }
    if (payout.name.empty()) {
        return Refusal{text, ClientPoint::WITHDRAW_BANK_ERROR};
    }
    if (payout.ifsc.empty()) {
        return Refusal{text, ClientPoint::WITHDRAW_IFSCCODE_ERROR};
    }
    if (payout.account.empty()) {
        return Refusal{text, ClientPoint::WITHDRAW_AMOUNT_ERROR};
    }
    return std::nullopt;
}

std::optional<Refusal> checkAmount(std::int64_t rupees, const WithdrawStanding& standing) {
    if (rupees < leastWithdrawalRupees) {
        return Refusal{"withdraw_too_little"};
    }
    // With a limit of 3, a count of 2 passes and a count of 3 is refused.
    if (standing.timesToday >= standing.limits.times) {
        return Refusal{"withdraw_too_often", ClientPoint::WITHDRAW_THREE_ERROR};
    }
    // Whether this amount still fits into the day's limit is for the server to say.
    if (standing.amountToday >= standing.limits.amount) {
        return Refusal{"withdraw_day_full", ClientPoint::WITHDRAW_OTHER_ERROR};
    }
    // The division drops a started rupee: winnings of 15,099 hundredths allow 150 rupees and
    // refuse 151.
    if (rupees > standing.winnings / hundredthsPerRupee) {
        return Refusal{"withdraw_over_winnings", ClientPoint::WITHDRAW_AMOUNT_NUM_ERROR};
    }
    return std::nullopt;
}

std::optional<Refusal> checkBankForm(const PayoutDetails& payout) {
    if (const auto refusal = checkMobile(payout.phone)) {
        return refusal;
    }
    // Both bounds are allowed: 9 and 18 characters pass, 8 and 19 are refused.
    if (payout.account.size() < shortestAccount || payout.account.size() > longestAccount) {
        return Refusal{"withdraw_bad_account"};
    }
    // checkKYCCorrect does not look at the email, so an empty one is caught here, where the
    // pattern finds no match.
    if (!contains(payout.email, R"([A-Za-z0-9.%+\-]+@[A-Za-z0-9.%+\-]+\.[A-Za-z0-9]{2,4})")) {
        return Refusal{"withdraw_bad_email"};
    }
    // Either case is accepted because withdrawRequest sends the code in capitals: "abcd0123456"
    // goes out as "ABCD0123456".
    if (!contains(payout.ifsc, "[A-Za-z]{4}0[A-Za-z0-9]{6}")) {
        return Refusal{"withdraw_bad_ifsc"};
    }
    return std::nullopt;
}

} // namespace

std::string localNumber(std::string_view mobile) {
    // Keeps the last ten characters. The minimum stops the unsigned offset from wrapping: twelve
    // characters start at offset 2, seven start at 0 and come back whole.
    return std::string(mobile.substr(mobile.size() - std::min(mobile.size(), phoneDigits)));
}

std::optional<Refusal> checkMobile(std::string_view phone) {
    if (!ExternalFun::isPhoneNum(phone)) {
        return Refusal{"mobile_not_ten_digits"};
    }
    // Reading the first character relies on the check above having refused an empty string.
    if (phone.front() < '4') {
        return Refusal{"mobile_invalid"};
    }
    return std::nullopt;
}

std::vector<std::int64_t> withdrawAmounts(const std::vector<std::int64_t>& prices, std::int64_t leastRupees) {
    auto amounts = prices;
    // A list shorter than the number of buttons stays short. Prices of 500 and 1000 with a least
    // amount of 100 give 100 and 1000; an empty list stays empty.
    amounts.resize(std::min(amounts.size(), amountButtonCount));
    if (!amounts.empty()) {
        amounts.front() = leastRupees;
    }
    return amounts;
}

std::optional<Refusal> checkWithdrawal(std::int64_t rupees, const PayoutDetails& payout,
                                       const WithdrawStanding& standing) {
    if (const auto refusal = checkKYCCorrect(payout, standing.infoArrived)) {
        return refusal;
    }
    if (const auto refusal = checkAmount(rupees, standing)) {
        return refusal;
    }
    return payout.bModeUpi ? std::nullopt : checkBankForm(payout);
}

WithdrawRequest withdrawRequest(std::int64_t rupees, const PayoutDetails& payout) {
    auto ifsc = payout.ifsc;
    // The unsigned parameter matters, since std::toupper is undefined for negative character
    // values.
    std::ranges::transform(ifsc, ifsc.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return {.amountRupees = static_cast<int>(rupees),
            .drawmode = payout.bModeUpi ? yl::enDrawMode_upi : yl::enDrawMode_bank,
            .upi = payout.upi,
            .bank = payout.name,
            .ifsc = ifsc,
            .account = payout.account,
            .Email = payout.email,
            .Mobile = smsCode::accountOf(payout.phone)};
}

} // namespace zandrel
