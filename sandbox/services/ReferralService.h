#pragma once

#include "protocol/ReferralRecords.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The agent's commission, the milestones for friends and the referral centre's figures, kept in the account's
/// "state.referral". The command `refer` brings in a friend.
class ReferralService : public Module {
public:
    explicit ReferralService(Sandbox& sandbox);

    /// The friends that the player has brought in.
    static std::size_t friendsOf(const Account& account);
    /// The account's claim of the referral centre's gift box, and of any other reward that the action for spread
    /// rewards pays under that configuration.
    static std::string giftBoxClaim(std::int64_t configId);

    /// `deposits` is the commission on what that friend has paid in, in hundredths of a rupee.
    void refer(Account& agent, const std::string& nickName, std::int64_t deposits);

private:
    void sendSummary(Link& link, Account& account, const CMD_GP_QueryAgentInfo& request);
    void payCommission(Link& link, Account& account, const CMD_GP_QueryAgentInfo& request);
    void payMilestone(Link& link, Account& account, const CMD_GP_GetSharePackage& request);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
