#include "sandbox/services/WithdrawService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/ProfileRecords.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/login/Requests.h"
#include "sandbox/rummy/RummyServer.h"
#include "sandbox/services/Paging.h"

#include <fmt/format.h>

namespace zandrel::sandbox {
namespace {

constexpr std::int64_t hundredths = 100;
constexpr std::uint8_t bothModes = 3;
// Values of `cbStatus`.
constexpr std::uint8_t inProgress = 0;
constexpr std::uint8_t succeeded = 2;
constexpr std::uint8_t toBeReturned = 3;
constexpr std::uint8_t lastStatus = 6;
constexpr std::int64_t secondsPerDay = 86'400;
constexpr std::int64_t mostPastWithdrawals = 1000;
constexpr double ownAuditSeconds = 10;

CMD_GP_C_GetWithdrawInfoResult savedInfo(const Account& account) {
    CMD_GP_C_GetWithdrawInfoResult info{
        .bSuccessed = true, .cbWithDrawTransferMode = bothModes, .byPaymentMethod = yl::enDrawMode_upi};
    fillRecord(info, account.state["withdraw"]["info"]);
    return info;
}

void saveInfo(Account& account, const CMD_GP_C_GetWithdrawInfoResult& info) {
    account.state.at("withdraw").set("info", recordToJson(info));
}

void rememberPayout(Account& account, const CMD_GP_C_AskWithdraw& request) {
    auto info = savedInfo(account);
    info.byPaymentMethod = request.cbDrawMode;
    info.szWithdrawUPI = request.szUPI;
    info.szWithdrawBankName = request.szBankName;
    info.szWithdrawIfscCode = request.szIfscCode;
    info.szWithdrawAccountNumber = request.szAccountNumber;
    info.szEmail = request.szEmail;
    info.szMobile = request.szMobile;
    saveInfo(account, info);
    if (!request.szEmail.empty()) {
        account.state.at("userInfo").set("withdrawEmail", request.szEmail);
    }
}

void changeDetail(Link& link, Account& account, const CMD_GP_ModifyWithdraw& request) {
    auto info = savedInfo(account);
    const int detail = request.cbType - yl::enModify_name;
    if (request.cbType == yl::enModify_email) {
        info.szEmail = request.szContent;
    } else if (detail >= 0 && detail < std::ssize(info.szInfo)) {
        info.szInfo[static_cast<std::size_t>(detail)] = request.szContent;
    } else {
        return sendFailure(link, SUB_GP_MODIFY_WITHDRAW);
    }
    saveInfo(account, info);
    sendSuccess(link, SUB_GP_MODIFY_WITHDRAW);
}

void sendWithdrawals(Link& link, Account& account, const CMD_GP_C_GetWithdrawRecord& request) {
    const auto records = newestFirst<tagWithdrawRecord>(account.state["withdraw"]["records"]);
    link.send(MDM_GP_PROPERTY, SUB_GP_GET_WITHDRAWRECORD_RESULT,
              pageOf<CMD_GP_C_GetWithdrawRecordResult>(records, request));
}

/// A name, one at sign and the handle of a bank or an app, as "asha.kumari@okbank": an id that no bank could pay.
bool isUpiId(std::string_view id) {
    const auto at = id.find('@');
    if (at == std::string_view::npos) {
        return false;
    }
    const auto name = id.substr(0, at);
    const auto handle = id.substr(at + 1);
    const auto isAsciiLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isAsciiDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto inName = [&](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '_' || c == '-'; };
    const auto inHandle = [&](char c) { return isAsciiLetter(c) || isAsciiDigit(c); };
    return !name.empty() && std::ranges::all_of(name, inName) && !handle.empty() && isAsciiLetter(handle.front()) &&
           std::ranges::all_of(handle, inHandle);
}

/// `number` counts an account's withdrawals from 1.
std::string orderId(const Account& account, std::size_t number) {
    return fmt::format("W{}-{}", account.userId, number);
}

/// Pays out the order of that id at once, when it is still waiting.
bool payOut(Account& account, std::string_view id) {
    for (std::size_t number = 1; Json & record : account.state.at("withdraw").at("records").editItems()) {
        if (orderId(account, number++) == id && record["cbStatus"].integer() == inProgress) {
            record.set("cbStatus", succeeded);
            return true;
        }
    }
    return false;
}

Json audit(Account& account, const WebCall& call) {
    return payOut(account, call.text("orderId")) ? success() : failure("No such order is waiting");
}

Json savePayer(Account& account, const WebCall& call) {
    for (const auto* key : {"payName", "payEmail", "payMobile"}) {
        account.state.at("userInfo").set(key, call.text(key));
    }
    return success();
}

/// The n-th is of n hundred rupees, and they go through every state in turn.
void addPastWithdrawals(Sandbox& sandbox, CommandLine& line) {
    const std::int64_t count = line.integer();
    if (count < 1 || count > mostPastWithdrawals) {
        throw CommandError(fmt::format("the count is 1 to {}", mostPastWithdrawals));
    }
    Json& records = sandbox.accounts().playerOrNewcomer().state.at("withdraw").at("records");
    for (std::int64_t n = 1; n <= count; ++n) {
        const auto status = static_cast<std::uint8_t>(n % (lastStatus + 1));
        const auto time = sandbox.clock().now() - (count - n + 1) * secondsPerDay;
        records.push(recordToJson(tagWithdrawRecord{wireDate(sandbox.clock(), time), n * 100 * hundredths, status,
                                                    status == toBeReturned ? "The bank rejected the account." : ""}));
    }
}

} // namespace

WithdrawService::WithdrawService(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_PROPERTY;
    serve<CMD_GP_ModifyWithdraw>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_MODIFY_WITHDRAW, changeDetail);
    serve<CMD_GP_C_GetWithdrawRecord>(sandbox, main, SUB_GP_GET_WITHDRAWRECORD, sendWithdrawals);
    serve<CMD_GP_C_GetWithdrawRecord>(sandbox, main, SUB_GP_GET_ADDCASHRECORD,
                                      std::bind_front(&WithdrawService::sendDeposits, this));
    serve<CMD_GP_C_AskWithdraw>(sandbox, main, SUB_GP_ASK_WITHDRAW, std::bind_front(&WithdrawService::withdraw, this));
    serve<CMD_GP_Credentials>(sandbox, main, SUB_GP_GET_WITHDRAWINFO,
                              [this](Link& link, Account& account, const auto&) {
                                  link.send(MDM_GP_PROPERTY, SUB_GP_GET_WITHDRAWINFO_RESULT, infoOf(account));
                              });
    serveForLoggedIn(sandbox, "SaveWD3Merage1", std::bind_front(&WithdrawService::bindPhone, this));
    serveForLoggedIn(sandbox, "SavePay3Merage1", savePayer);
    serveForLoggedIn(sandbox, "WithDrawAutoAudit", audit);
    sandbox.commands().add("withdrawals COUNT", [&sandbox](CommandLine& line) { addPastWithdrawals(sandbox, line); });
    sandbox.web().extend("getuserinfo", [&sandbox](const WebCall& call, Json& reply) {
        if (const std::size_t count = accountOf(sandbox, call)->state["withdraw"]["records"].size(); count > 0) {
            reply.at("data").set("WitdrawCount", count);
        }
    });
}

CMD_GP_C_GetWithdrawInfoResult WithdrawService::infoOf(const Account& account) const {
    const Clock& clock = sandbox_.clock();
    auto info = savedInfo(account);
    for (const LedgerEntry& entry : sandbox_.ledger().entriesOf(account.userId)) {
        if (entry.reason == "withdrawal" && clock.localDay(entry.time) == clock.localDay(clock.now())) {
            ++info.dwTodayWDtime;
            info.lTodatWDScore -= entry.amount;
        }
    }
    return info;
}

Json WithdrawService::bindPhone(Account& account, const WebCall& call) const {
    const auto phone = call.text("withdrawMobile");
    const bool isRegistered = !phone.empty() && phone == account.phone;
    if (!isRegistered) {
        const auto outcome = sandbox_.get<OneTimeCodes>().check(phone, call.text("verificationCode"));
        if (outcome == OneTimeCodes::Check::Void) {
            return failure(OneTimeCodes::refusal(outcome));
        }
        if (outcome != OneTimeCodes::Check::Accepted) {
            return failure("Verify Code Error");
        }
    }
    account.state.at("userInfo").set("withdrawMobile", phone);
    return success();
}

std::optional<std::string> WithdrawService::refusalOf(const Account& account, std::int64_t amount) const {
    if (amount <= 0 || amount > account.score - account.boundScore) {
        return "There is not enough money.";
    }
    if (auto held = sandbox_.get<RummyServer>().heldByHand(account, amount)) {
        return held;
    }
    // The limits are those of the highest level reached, or else of the first.
    const Json& levels = sandbox_.get<Catalog>()["configs"]["2"]["VIP2Config"];
    Json level = levels[std::size_t{0}];
    for (const Json& each : levels.items()) {
        if (account.payTotal / hundredths >= each["MinAddCash"].integer().value_or(0)) {
            level = each;
        }
    }
    const auto today = infoOf(account);
    if (today.dwTodayWDtime >= level["WDTimes"].integer().value_or(0) ||
        today.lTodatWDScore + amount > level["WDAmounts"].integer().value_or(0)) {
        return "That is more than today's limit allows.";
    }
    return std::nullopt;
}

void WithdrawService::withdraw(Link& link, Account& account, const CMD_GP_C_AskWithdraw& request) {
    const std::int64_t amount = request.nAmount * hundredths;
    const bool isPayable = request.cbDrawMode != yl::enDrawMode_upi || isUpiId(request.szUPI);
    auto refusal = isPayable ? refusalOf(account, amount) : std::optional<std::string>("withdraw_upi_refused");
    // The ledger has the last word on what a balance can give.
    if (!refusal && !sandbox_.ledger().post(account, -amount, "withdrawal")) {
        refusal = "There is not enough money.";
    }
    CMD_GP_C_AskWithdrawResult result{.bSuccessed = !refusal, .szDescribeString = refusal.value_or("")};
    if (result.bSuccessed) {
        rememberPayout(account, request);
        Json& records = account.state.at("withdraw").at("records");
        records.push(
            recordToJson(tagWithdrawRecord{wireDate(sandbox_.clock(), sandbox_.clock().now()), amount, inProgress}));
        result.szOrderID = orderId(account, records.size());
        // The client asks for the audit as soon as it hears the order's number. When the answer went with a link
        // that it had left, the server's own round pays the order out a little later, as it pays every order.
        sandbox_.after(ownAuditSeconds, [this, userId = account.userId, id = result.szOrderID] {
            if (Account* owner = sandbox_.accounts().find(userId)) {
                payOut(*owner, id);
            }
        });
    }
    const auto today = infoOf(account);
    result.lResultScore = account.score;
    result.dwTodayWDtime = today.dwTodayWDtime;
    result.lTodatWDScore = today.lTodatWDScore;
    link.send(MDM_GP_PROPERTY, SUB_GP_ASK_WITHDRAW_RESULT, result);
}

void WithdrawService::sendDeposits(Link& link, Account& account, const CMD_GP_C_GetWithdrawRecord& request) {
    std::vector<tagWithdrawRecord> deposits;
    for (const LedgerEntry& entry : sandbox_.ledger().entriesOf(account.userId)) {
        if (entry.reason == "deposit") {
            deposits.push_back({wireDate(sandbox_.clock(), entry.time), entry.amount, succeeded});
        }
    }
    std::ranges::reverse(deposits);
    link.send(MDM_GP_PROPERTY, SUB_GP_GET_ADDCASHRECORD_RESULT,
              pageOf<CMD_GP_C_GetWithdrawRecordResult>(deposits, request));
}

} // namespace zandrel::sandbox
