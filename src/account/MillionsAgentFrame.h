#pragma once

#include "account/ServiceFrame.h"
#include "foundation/MoneyType.h"
#include "protocol/ReferralRecords.h"

namespace zandrel {

enum class AgentReport { CB_AGENT_INFO = 1, CB_REWARD, CB_TEAM, CB_RECORDS, CB_REWARD_REFUSED };

using AgentInfo = Reply<AgentReport::CB_AGENT_INFO, CMD_GP_GetAgentPackageResult>;
/// The commission, already added to the balance.
using AgentReward = Reply<AgentReport::CB_REWARD, Money>;
using AgentTeam = Reply<AgentReport::CB_TEAM, CMD_GP_QueryAgentTeamRecord>;
using AgentRecords = Reply<AgentReport::CB_RECORDS, CMD_GP_DetailedRecordsResult>;
/// The claim was refused, and the server's text shown. The claim's answer has come; nothing else changed.
using AgentRewardRefused = Done<AgentReport::CB_REWARD_REFUSED>;

using AgentOutcome =
    std::variant<SessionClosed, SessionFailed, AgentInfo, AgentReward, AgentTeam, AgentRecords, AgentRewardRefused>;

/// The session of refer-and-earn. It shows a refusal as a toast; of a refused claim it tells only that it was answered.
class MillionsAgentFrame : public ServiceSession<AgentOutcome> {
public:
    using enum AgentReport;
    using ServiceSession::ServiceSession;

    void onGetAgentInfo();
    /// Claims the commission.
    void getReward();
    /// Pages count from 1.
    void GetMyTeamData(int curPage, int PageCapacity);
    void onQueryAwardRecord(int curPage, int PageCapacity);

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

private:
    bool onRewardResult(const CMD_GP_GetAgentRewardResult& result);
};

} // namespace zandrel
