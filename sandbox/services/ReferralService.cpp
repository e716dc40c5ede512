#include "sandbox/services/ReferralService.h"

#include "protocol/CMD_LogonServer.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"
#include "sandbox/services/Paging.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int64_t inviteReward = 10'00;
constexpr std::uint32_t firstFriendId = 700001;
constexpr std::size_t namesInNotice = 10;
constexpr std::array<tagSpreadInfo, 3> milestones{{{1, 10'00}, {3, 30'00}, {5, 80'00}}};
constexpr const char* nothingToClaim = "There is nothing to claim.";

std::vector<tagAgentTeamMember> teamOf(const Account& account) {
    return newestFirst<tagAgentTeamMember>(account.state["referral"]["team"]);
}

std::vector<tagAgentReward> rewardsOf(const Account& account) {
    return newestFirst<tagAgentReward>(account.state["referral"]["rewards"]);
}

std::int64_t openCommission(const Account& account) {
    return account.state["referral"]["commission"].integer().value_or(0);
}

/// The referral centre's figures, which the player's record carries.
Json spreadInfoOf(const Account& account, const Catalog& catalog) {
    Json boxes = Json::array();
    for (const Json& box : catalog["giftBoxes"].items()) {
        Json shown = box;
        boxes.push(shown.set("Flag",
                             account.hasClaimed(ReferralService::giftBoxClaim(box["ConfigID"].integer().value_or(0)))));
    }
    return Json::object(
        {{"sharelink",
          fmt::format("{}?tgameid={}", catalog["userInfo"]["luodi_url"].text().value_or(""), account.gameId)},
         {"friendcount", static_cast<std::int64_t>(ReferralService::friendsOf(account))},
         {"list", std::move(boxes)}});
}

std::string milestoneClaim(std::size_t number) {
    return fmt::format("milestone {}", number);
}

void sendTeam(Link& link, Account& account, const CMD_GP_GetTeamRecord& request) {
    const auto team = teamOf(account);
    auto reply = pageOf<CMD_GP_QueryAgentTeamRecord>(team, request);
    reply.dwPayCount = static_cast<std::uint32_t>(
        std::ranges::count_if(team, [](const tagAgentTeamMember& member) { return member.lDepositRewards > 0; }));
    link.send(MDM_GP_USER_SERVICE, SUB_GP_TEAM_RECOD_RESULT, reply);
}

void sendRewards(Link& link, Account& account, const CMD_GP_GetTeamRecord& request) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_DETAIDED_RECORDS_RESULT,
              pageOf<CMD_GP_DetailedRecordsResult>(rewardsOf(account), request));
}

void sendMilestones(Link& link, Account& account, const CMD_GP_CheckShareInfo&) {
    CMD_GP_ShareResult reply{static_cast<std::uint16_t>(teamOf(account).size()), milestones};
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        reply.tgSpreadInfo[i].cbIsGetReward = account.hasClaimed(milestoneClaim(i + 1));
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_SHARE_INFO_RESULT, reply);
}

} // namespace

ReferralService::ReferralService(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_USER_SERVICE;
    serve<CMD_GP_GetTeamRecord>(sandbox, main, SUB_GP_TEAM_RECOD, sendTeam);
    serve<CMD_GP_GetTeamRecord>(sandbox, main, SUB_GP_DETAIDED_RECORDS, sendRewards);
    serve<CMD_GP_CheckShareInfo>(sandbox, main, SUB_GP_SHARE_INFO, sendMilestones);
    serve<CMD_GP_QueryAgentInfo>(sandbox, main, SUB_GP_AGENT_INFO,
                                 std::bind_front(&ReferralService::sendSummary, this));
    serve<CMD_GP_QueryAgentInfo>(sandbox, main, SUB_GP_GET_AGENT_REWARD,
                                 std::bind_front(&ReferralService::payCommission, this));
    serve<CMD_GP_GetSharePackage>(sandbox, main, SUB_GP_GET_PACKAGE,
                                  std::bind_front(&ReferralService::payMilestone, this));
    sandbox.web().extend("getuserinfo", [this](const WebCall& call, Json& reply) {
        if (const Account* account = accountOf(sandbox_, call)) {
            reply.at("data").set("spreadInfo", spreadInfoOf(*account, sandbox_.get<Catalog>()));
        }
    });
    sandbox.commands().add("refer NICKNAME [HUNDREDTHS]", [this](CommandLine& line) {
        const std::string nickName = line.word();
        refer(sandbox_.accounts().playerOrNewcomer(), nickName, line.atEnd() ? 0 : line.integer());
    });
}

std::size_t ReferralService::friendsOf(const Account& account) {
    return teamOf(account).size();
}

std::string ReferralService::giftBoxClaim(std::int64_t configId) {
    return fmt::format("spread gift {}", configId);
}

void ReferralService::refer(Account& agent, const std::string& nickName, std::int64_t deposits) {
    const auto gameId = static_cast<std::uint32_t>(firstFriendId + teamOf(agent).size());
    const SYSTEMTIME now = wireDate(sandbox_.clock(), sandbox_.clock().now());
    const std::int64_t commission = openCommission(agent) + inviteReward + deposits;
    Json& referral = agent.state.at("referral");
    referral.set("commission", commission);
    referral.at("team").push(recordToJson(tagAgentTeamMember{gameId, nickName, inviteReward, deposits}));
    referral.at("rewards").push(recordToJson(tagAgentReward{nickName, now, inviteReward, deposits}));
}

void ReferralService::sendSummary(Link& link, Account& account, const CMD_GP_QueryAgentInfo&) {
    const SYSTEMTIME today = wireDate(sandbox_.clock(), sandbox_.clock().now());
    CMD_GP_GetAgentPackageResult reply{.lCurentBonus = openCommission(account),
                                       .dwTotalRefers = static_cast<std::uint32_t>(teamOf(account).size())};
    for (const tagAgentReward& reward : rewardsOf(account)) {
        const SYSTEMTIME& day = reward.InsertTime;
        const std::int64_t amount = reward.lInviteRewards + reward.lDepositRewards;
        reply.lTotalBonus += amount;
        if (day.wYear == today.wYear && day.wMonth == today.wMonth && day.wDay == today.wDay) {
            reply.lTodayBonus += amount;
        }
        if (reply.szNickName.size() < namesInNotice) {
            reply.szNickName.push_back({reward.szNickName});
        }
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_AGENT_RESULT, reply);
}

void ReferralService::payCommission(Link& link, Account& account, const CMD_GP_QueryAgentInfo&) {
    CMD_GP_GetAgentRewardResult result{.szNotifyContent = nothingToClaim};
    if (const std::int64_t amount = openCommission(account);
        amount > 0 && sandbox_.ledger().post(account, amount, "commission")) {
        account.state.at("referral").set("commission", 0);
        result = {true, amount};
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_AGENT_REWARDRESULT, result);
}

void ReferralService::payMilestone(Link& link, Account& account, const CMD_GP_GetSharePackage& request) {
    CMD_GP_GetSharePackageResult result{.szDescribeString = nothingToClaim};
    const std::size_t number = request.dwPackageID;
    const bool reached =
        number >= 1 && number <= milestones.size() && teamOf(account).size() >= milestones[number - 1].dwSpreadCount;
    if (const std::int64_t reward = reached ? milestones[number - 1].lSpreadReward : 0;
        reached && !account.hasClaimed(milestoneClaim(number)) &&
        sandbox_.ledger().post(account, reward, "referral milestone", reward)) {
        account.claim(milestoneClaim(number));
        result = {true, reward};
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_SHARE_PACKAGE_RESULT, result);
}

} // namespace zandrel::sandbox
