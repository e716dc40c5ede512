#pragma once

#include "protocol/CommonRecords.h"

namespace zandrel {

// The older daily sign-in: a wheel of daily rewards and gifts for a run of days.
inline namespace CMD_LogonServer {

/// The gifts of a series that the state can mark as claimed.
inline constexpr std::size_t checkInGiftSlots = 14;
inline constexpr std::size_t checkInDailySlots = 8;
inline constexpr std::size_t LEN_PACKAGE_NAME = 32;
inline constexpr std::size_t LEN_PACK_INFO = 64;

struct CMD_GP_CheckInQueryInfo {
    std::uint32_t dwUserID{};
    std::string szDynamicPass{};
    std::int32_t nQueryType = 1;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_CheckInQueryInfo::dwUserID),
                    field("szDynamicPass", &CMD_GP_CheckInQueryInfo::szDynamicPass, yl::LEN_MD5),
                    field("nQueryType", &CMD_GP_CheckInQueryInfo::nQueryType));
};

/// The flag stands before the credential, as the server reads it.
struct CMD_GP_CheckInDone {
    std::uint32_t dwUserID{};
    bool bDouble = false;
    std::string szDynamicPass{};
    std::string szMachineID{};
    std::int32_t nQueryType = 1;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_CheckInDone::dwUserID), field("bDouble", &CMD_GP_CheckInDone::bDouble),
                    field("szDynamicPass", &CMD_GP_CheckInDone::szDynamicPass, yl::LEN_MD5),
                    field("szMachineID", &CMD_GP_CheckInDone::szMachineID, yl::LEN_MACHINE_ID),
                    field("nQueryType", &CMD_GP_CheckInDone::nQueryType));
};

/// The gift's id stands before the credential, as the server reads it.
struct CMD_GP_CheckInGetCycReward {
    std::uint32_t dwUserID{};
    std::uint32_t dwGiftID{};
    std::string szDynamicPass{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GP_CheckInGetCycReward::dwUserID),
                    field("dwGiftID", &CMD_GP_CheckInGetCycReward::dwGiftID),
                    field("szDynamicPass", &CMD_GP_CheckInGetCycReward::szDynamicPass, yl::LEN_MD5));
};

/// A tile of the wheel.
struct tagDailyReward {
    std::int32_t nPackageID{};
    std::string szPackageName{};

    static constexpr auto fields =
        descriptors(field("nPackageID", &tagDailyReward::nPackageID),
                    field("szPackageName", &tagDailyReward::szPackageName, LEN_PACKAGE_NAME));
};

/// A gift for a series of `nNeedDay` days.
struct tagCumulativeReward {
    std::int32_t nPackageID{};
    std::int32_t nNeedDay{};
    std::string szPackInfo{};

    static constexpr auto fields = descriptors(field("nPackageID", &tagCumulativeReward::nPackageID),
                                               field("nNeedDay", &tagCumulativeReward::nNeedDay),
                                               field("szPackInfo", &tagCumulativeReward::szPackInfo, LEN_PACK_INFO));
};

/// The sign-in state, with the wheel's tiles and the series' gifts.
struct CMD_GP_CheckInInfo {
    std::uint16_t wSeriesDate{}; ///< Days signed in so far in this series.
    bool bTodayChecked = false;
    std::array<std::int64_t, checkInDailySlots> lCheckInRewardSore{}; ///< Hundredths, by tile.
    /// By the gift's place in the list: its day count once claimed, else 0.
    std::array<std::int32_t, checkInGiftSlots> nGotPackageID{};
    std::uint8_t cbDailyCount{};
    std::array<tagDailyReward, checkInDailySlots> dailyRewards{};
    std::uint8_t cbGiftCount{};
    std::array<tagCumulativeReward, checkInGiftSlots> cumulativeRewards{};

    static constexpr auto fields = descriptors(field("wSeriesDate", &CMD_GP_CheckInInfo::wSeriesDate),
                                               field("bTodayChecked", &CMD_GP_CheckInInfo::bTodayChecked),
                                               field("lCheckInRewardSore", &CMD_GP_CheckInInfo::lCheckInRewardSore),
                                               field("nGotPackageID", &CMD_GP_CheckInInfo::nGotPackageID),
                                               field("cbDailyCount", &CMD_GP_CheckInInfo::cbDailyCount),
                                               field("dailyRewards", &CMD_GP_CheckInInfo::dailyRewards),
                                               field("cbGiftCount", &CMD_GP_CheckInInfo::cbGiftCount),
                                               field("cumulativeRewards", &CMD_GP_CheckInInfo::cumulativeRewards));
};

struct CMD_GP_CheckInResult {
    bool bSuccessed = false;
    std::uint8_t cbType{}; ///< 0 today's check-in, 1 a gift of the series
    std::int32_t nPackageID{};
    std::int64_t lScore{}; ///< The new balance, in hundredths.
    std::int64_t lDiamond{};
    std::int32_t nAwardsTickets{};
    std::int64_t lUserBeans{};
    std::string szDescribeString{};

    static constexpr auto fields = descriptors(
        field("bSuccessed", &CMD_GP_CheckInResult::bSuccessed), field("cbType", &CMD_GP_CheckInResult::cbType),
        field("nPackageID", &CMD_GP_CheckInResult::nPackageID), field("lScore", &CMD_GP_CheckInResult::lScore),
        field("lDiamond", &CMD_GP_CheckInResult::lDiamond),
        field("nAwardsTickets", &CMD_GP_CheckInResult::nAwardsTickets),
        field("lUserBeans", &CMD_GP_CheckInResult::lUserBeans),
        field("szDescribeString", &CMD_GP_CheckInResult::szDescribeString, 128));
};

} // namespace CMD_LogonServer
} // namespace zandrel
