#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// The agent's commission and the milestones for referred friends. Scores are hundredths of a rupee.
inline namespace CMD_LogonServer {

using CMD_GP_QueryAgentInfo = CMD_GP_Credentials;
using CMD_GP_GetTeamRecord = CMD_GP_PageRequest;
using CMD_GP_CheckShareInfo = CMD_GP_Credentials;

struct tagAgentName {
    std::string szNickName{};

    static constexpr auto fields = descriptors(field("szNickName", &tagAgentName::szNickName, yl::LEN_NICKNAME));
};

struct CMD_GP_GetAgentPackageResult {
    std::int64_t lCurentBonus{}; ///< What can be claimed now.
    std::int64_t lTotalBonus{};
    std::int64_t lTodayBonus{};
    std::uint32_t dwTotalRefers{};
    std::vector<tagAgentName> szNickName{}; ///< For the scrolling notice.

    static constexpr auto fields = descriptors(field("lCurentBonus", &CMD_GP_GetAgentPackageResult::lCurentBonus),
                                               field("lTotalBonus", &CMD_GP_GetAgentPackageResult::lTotalBonus),
                                               field("lTodayBonus", &CMD_GP_GetAgentPackageResult::lTodayBonus),
                                               field("dwTotalRefers", &CMD_GP_GetAgentPackageResult::dwTotalRefers),
                                               field("szNickName", &CMD_GP_GetAgentPackageResult::szNickName));
};

struct CMD_GP_GetAgentPackageFailure {
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("szDescribeString", &CMD_GP_GetAgentPackageFailure::szDescribeString, 128));
};

struct CMD_GP_GetAgentRewardResult {
    bool bSuccessed{};
    std::int64_t lGameScore{}; ///< The amount paid.
    std::string szNotifyContent{};

    static constexpr auto fields =
        descriptors(field("bSuccessed", &CMD_GP_GetAgentRewardResult::bSuccessed),
                    field("lGameScore", &CMD_GP_GetAgentRewardResult::lGameScore),
                    field("szNotifyContent", &CMD_GP_GetAgentRewardResult::szNotifyContent, 128));
};

struct tagAgentTeamMember {
    std::uint32_t dwGameID{};
    std::string szNickName{};
    std::int64_t lInviteRewards{};
    std::int64_t lDepositRewards{};

    static constexpr auto fields = descriptors(field("dwGameID", &tagAgentTeamMember::dwGameID),
                                               field("szNickName", &tagAgentTeamMember::szNickName, yl::LEN_NICKNAME),
                                               field("lInviteRewards", &tagAgentTeamMember::lInviteRewards),
                                               field("lDepositRewards", &tagAgentTeamMember::lDepositRewards));
};

struct CMD_GP_QueryAgentTeamRecord {
    std::uint32_t dwTotalNum{};
    std::uint32_t dwPayCount{}; ///< Members who have paid in.
    std::uint32_t nResultNum{};
    std::vector<tagAgentTeamMember> turnover{};

    static constexpr auto fields = descriptors(
        field("dwTotalNum", &CMD_GP_QueryAgentTeamRecord::dwTotalNum),
        field("dwPayCount", &CMD_GP_QueryAgentTeamRecord::dwPayCount),
        field("nResultNum", &CMD_GP_QueryAgentTeamRecord::nResultNum),
        countedField("turnover", &CMD_GP_QueryAgentTeamRecord::turnover, &CMD_GP_QueryAgentTeamRecord::nResultNum));
};

struct tagAgentReward {
    std::string szNickName{};
    SYSTEMTIME InsertTime{};
    std::int64_t lInviteRewards{};
    std::int64_t lDepositRewards{};

    static constexpr auto fields = descriptors(field("szNickName", &tagAgentReward::szNickName, yl::LEN_NICKNAME),
                                               field("InsertTime", &tagAgentReward::InsertTime),
                                               field("lInviteRewards", &tagAgentReward::lInviteRewards),
                                               field("lDepositRewards", &tagAgentReward::lDepositRewards));
};

struct CMD_GP_DetailedRecordsResult {
    std::uint32_t dwTotalNum{};
    std::uint32_t nResultNum{};
    std::vector<tagAgentReward> turnover{};

    static constexpr auto fields = descriptors(
        field("dwTotalNum", &CMD_GP_DetailedRecordsResult::dwTotalNum),
        field("nResultNum", &CMD_GP_DetailedRecordsResult::nResultNum),
        countedField("turnover", &CMD_GP_DetailedRecordsResult::turnover, &CMD_GP_DetailedRecordsResult::nResultNum));
};

/// A milestone.
struct tagSpreadInfo {
    std::uint32_t dwSpreadCount{}; ///< Friends needed.
    std::int64_t lSpreadReward{};
    std::uint8_t cbIsGetReward{}; ///< 0 while the reward is open.

    static constexpr auto fields = descriptors(field("dwSpreadCount", &tagSpreadInfo::dwSpreadCount),
                                               field("lSpreadReward", &tagSpreadInfo::lSpreadReward),
                                               field("cbIsGetReward", &tagSpreadInfo::cbIsGetReward));
};

struct CMD_GP_ShareResult {
    std::uint16_t wSpreadCount{}; ///< Friends brought in.
    std::array<tagSpreadInfo, 3> tgSpreadInfo{};

    static constexpr auto fields = descriptors(field("wSpreadCount", &CMD_GP_ShareResult::wSpreadCount),
                                               field("tgSpreadInfo", &CMD_GP_ShareResult::tgSpreadInfo));
};

struct CMD_GP_GetSharePackage {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::uint32_t dwPackageID{}; ///< The milestone, from 1.

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_GetSharePackage::dwUserID),
                    field("szDynamicPass", &CMD_GP_GetSharePackage::szDynamicPass, yl::LEN_MD5),
                    field("dwPackageID", &CMD_GP_GetSharePackage::dwPackageID));
};

struct CMD_GP_GetSharePackageResult {
    bool bSuccessed{};
    std::int64_t lScore{};
    std::string szDescribeString{};

    static constexpr auto fields =
        descriptors(field("bSuccessed", &CMD_GP_GetSharePackageResult::bSuccessed),
                    field("lScore", &CMD_GP_GetSharePackageResult::lScore),
                    field("szDescribeString", &CMD_GP_GetSharePackageResult::szDescribeString, 128));
};

} // namespace CMD_LogonServer
} // namespace zandrel
