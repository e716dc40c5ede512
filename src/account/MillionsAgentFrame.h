#pragma once

#include "account/ServiceFrame.h"
#include "protocol/ReferralRecords.h"

namespace zandrel {

/// The session of refer-and-earn. It shows a refusal as a toast and does not report it.
class MillionsAgentFrame : public ServiceFrame {
public:
    enum Report {
        CB_AGENT_INFO = 1, ///< CMD_GP_GetAgentPackageResult
        CB_REWARD,         ///< Money, already added to the balance.
        CB_TEAM,           ///< CMD_GP_QueryAgentTeamRecord
        CB_RECORDS,        ///< CMD_GP_DetailedRecordsResult
    };

    using ServiceFrame::ServiceFrame;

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
