#include "sandbox/services/WithdrawService.h"

#include "protocol/ProfileRecords.h"
#include "sandbox/login/Requests.h"
#include "sandbox/services/Paging.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int64_t hundredths = 100;
constexpr std::uint8_t bothModes = 3;
// Values of `cbStatus`.
constexpr std::uint8_t inProgress = 0;
constexpr std::uint8_t succeeded = 2;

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

void WithdrawService::withdraw(Link& link, Account& account, const CMD_GP_C_AskWithdraw& request) {
    const std::int64_t amount = request.nAmount * hundredths;
    CMD_GP_C_AskWithdrawResult result{.bSuccessed = amount > 0 && amount <= account.score - account.boundScore};
    if (result.bSuccessed) {
        sandbox_.ledger().post(account, -amount, "withdrawal");
        rememberPayout(account, request);
        Json& records = account.state.at("withdraw").at("records");
        records.push(
            recordToJson(tagWithdrawRecord{wireDate(sandbox_.clock(), sandbox_.clock().now()), amount, inProgress}));
        result.szOrderID = fmt::format("W{}-{}", account.userId, records.size());
    } else {
        result.szDescribeString = "There is not enough money.";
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
