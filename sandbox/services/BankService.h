#pragma once

#include "protocol/BankRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The safe box. It is open once the account's "state.bank.password" holds a digest.
class BankService : public Module {
public:
    explicit BankService(Sandbox& sandbox);

private:
    void deposit(Link& link, Account& account, const CMD_GP_UserSaveScore& request);
    void take(Link& link, Account& account, const CMD_GP_UserTakeScore& request);
    void lookUp(Link& link, const CMD_GP_QueryUserInfoRequest& request);
    void transfer(Link& link, Account& account, const CMD_GP_UserTransferScore& request);
    void changePassword(Link& link, Account& account, const CMD_GP_ModifyInsurePass& request);
    Account* findPlayer(std::optional<std::int64_t> gameId);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
