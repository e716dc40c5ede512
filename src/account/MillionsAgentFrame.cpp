#include "account/MillionsAgentFrame.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel {

void MillionsAgentFrame::onGetAgentInfo() {
    ask(SUB_GP_AGENT_INFO, currentCredentials());
}

void MillionsAgentFrame::getReward() {
    ask(SUB_GP_GET_AGENT_REWARD, currentCredentials());
}

void MillionsAgentFrame::GetMyTeamData(int curPage, int PageCapacity) {
    ask(SUB_GP_TEAM_RECOD, pageRequest(curPage, PageCapacity));
}

void MillionsAgentFrame::onQueryAwardRecord(int curPage, int PageCapacity) {
    ask(SUB_GP_DETAIDED_RECORDS, pageRequest(curPage, PageCapacity));
}

bool MillionsAgentFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_GP_GET_AGENT_RESULT: return deliver<AgentInfo>(body);
    case SUB_GP_TEAM_RECOD_RESULT: return deliver<AgentTeam>(body);
    case SUB_GP_DETAIDED_RECORDS_RESULT: return deliver<AgentRecords>(body);
    case SUB_GP_GET_AGENT_REWARDRESULT: return onRewardResult(read_netdata<CMD_GP_GetAgentRewardResult>(body));
    case SUB_GP_GET_AGENT_FAILURE:
        return toastServerText(read_netdata<CMD_GP_GetAgentPackageFailure>(body).szDescribeString);
    default: return false;
    }
}

bool MillionsAgentFrame::onRewardResult(const CMD_GP_GetAgentRewardResult& result) {
    if (!result.bSuccessed) {
        const bool shown = toastServerText(result.szNotifyContent);
        report(AgentRewardRefused{});
        return shown;
    }
    if (!hasCallback()) {
        return false;
    }
    user().setUserScore(loginState().tabAccountInfo.lUserScore + result.lGameScore);
    report(AgentReward{result.lGameScore});
    // Credited: an older session of the same kind must not add it again.
    return true;
}

} // namespace zandrel
