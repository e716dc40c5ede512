#pragma once

#include "protocol/ReferralRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The agent's commission and the milestones for friends, kept in the account's "state.referral". The command `refer`
/// brings in a friend.
class ReferralService : public Module {
public:
    explicit ReferralService(Sandbox& sandbox);

    /// `deposits` is the commission on what that friend has paid in, in hundredths of a rupee.
    void refer(Account& agent, const std::string& nickName, std::int64_t deposits);

private:
    void sendSummary(Link& link, Account& account, const CMD_GP_QueryAgentInfo& request);
    void payCommission(Link& link, Account& account, const CMD_GP_QueryAgentInfo& request);
    void payMilestone(Link& link, Account& account, const CMD_GP_GetSharePackage& request);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
