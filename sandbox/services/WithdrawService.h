#pragma once

#include "protocol/ShopRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// Withdrawals, the phone for them, and the records of them and of deposits. In the account's "state.withdraw", "info"
/// holds the payout details as fields of `CMD_GP_C_GetWithdrawInfoResult`, and "records" a `tagWithdrawRecord` for each
/// request.
class WithdrawService : public Module {
public:
    explicit WithdrawService(Sandbox& sandbox);

private:
    /// The saved details with today's count and amount.
    CMD_GP_C_GetWithdrawInfoResult infoOf(const Account& account) const;
    Json bindPhone(Account& account, const WebCall& call) const;
    /// Why that many hundredths may not be withdrawn now.
    std::optional<std::string> refusalOf(const Account& account, std::int64_t amount) const;
    void withdraw(Link& link, Account& account, const CMD_GP_C_AskWithdraw& request);
    void sendDeposits(Link& link, Account& account, const CMD_GP_C_GetWithdrawRecord& request);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
