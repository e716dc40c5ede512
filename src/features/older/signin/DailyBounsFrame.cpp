/*
 * Sends the three check-in requests with the current credentials and folds the server's answers
 * into the login state. A state record replaces `tabDailyInfo` and, where it lists any, the
 * wheel's tiles and the gifts. A successful result is reported first and written to the account's
 * balances afterwards. `infoEnded_` carries the boundary between two series of state records from
 * one socket event to the next.
 */
#include "features/older/signin/DailyBounsFrame.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Language.h"
#include "foundation/MoneyMath.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel {

void DailyBounsFrame::onGetDailyInfo() {
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_CHECKIN_QUERY, CMD_GP_CheckInQueryInfo{.dwUserID = id, .szDynamicPass = pass});
}

void DailyBounsFrame::onGetPrizeDaily(bool bDouble) {
    doubled_ = bDouble;
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_CHECKIN_DONE,
        CMD_GP_CheckInDone{
            .dwUserID = id, .bDouble = bDouble, .szDynamicPass = pass, .szMachineID = processState().szMachine});
}

void DailyBounsFrame::onGetCumulativeRewards(std::uint32_t nGiftID) {
    giftId_ = nGiftID;
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_CHECKIN_GETCYCREWARD, CMD_GP_CheckInGetCycReward{id, nGiftID, pass});
}

std::string DailyBounsFrame::unknownOperationText() const {
    return ExternalFun::getGameLanguage("Operation failed");
}

bool DailyBounsFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_GP_CHECKIN_INFO: onInfo(read_netdata<CMD_GP_CheckInInfo>(body)); return true;
    case SUB_GP_CHECKIN_INFO_END: infoEnded_ = true; return true;
    case SUB_GP_CHECKIN_RESULT: onResult(read_netdata<CMD_GP_CheckInResult>(body)); return true;
    default: return false;
    }
}

void DailyBounsFrame::onInfo(const CMD_GP_CheckInInfo& info) {
    LoginState& state = loginState();
    // The flag starts out set and is set again by the end message, so only the first record of a
    // series clears the old state. A later record of the same series with a zero count keeps the
    // tiles or gifts an earlier one brought.
    if (infoEnded_) {
        infoEnded_ = false;
        state.tabDailyInfo.reset();
        state.tabDailyRewards.clear();
        state.tabCumulativeRewards.clear();
    }
    state.tabDailyInfo = info;
    // The record carries the wheel's tiles and the series' gifts, as many as its counts say.
    const auto daily = std::min<std::size_t>(info.cbDailyCount, info.dailyRewards.size());
    // Both counts are cut to the size of their arrays, so a larger count cannot make the copy run
    // past the record.
    const auto gifts = std::min<std::size_t>(info.cbGiftCount, info.cumulativeRewards.size());
    if (daily > 0) {
        state.tabDailyRewards.assign(info.dailyRewards.begin(), info.dailyRewards.begin() + daily);
    }
    if (gifts > 0) {
        state.tabCumulativeRewards.assign(info.cumulativeRewards.begin(), info.cumulativeRewards.begin() + gifts);
    }
    report(DailyInfoRead{ExternalFun::getGameLanguage("Operation succeeded")});
}

void DailyBounsFrame::onResult(const CMD_GP_CheckInResult& result) {
    if (!result.bSuccessed) {
        return;
    }
    LoginState& state = loginState();
    // Has to come before the balance is overwritten at the end, since the gain is measured against
    // the old one: with 500 before and 620 in the result, 120 is reported.
    report(DailyRewarded{"", subtractMoney(result.lScore, state.tabAccountInfo.lUserScore)});
    if (result.cbType == 0) {
        if (state.tabDailyInfo) {
            ++state.tabDailyInfo->wSeriesDate;
            state.tabDailyInfo->bTodayChecked = true;
        }
        report(DailyCheckedIn{result.szDescribeString, result.nPackageID});
    } else if (result.cbType == 1) {
        if (state.tabDailyInfo) {
            auto& got = state.tabDailyInfo->nGotPackageID;
            for (std::size_t i = 0; i < state.tabCumulativeRewards.size() && i < got.size(); ++i) {
                if (state.tabCumulativeRewards[i].nPackageID == result.nPackageID) {
                    // What is stored is the gift's day count, not its package id, because
                    // `seriesView` looks for `nNeedDay` in this array. Claiming a gift for day 7
                    // at index 1 puts 7 into `got[1]`, and that box then counts as claimed.
                    got[i] = state.tabCumulativeRewards[i].nNeedDay;
                }
            }
        }
        report(DailyRewarded{result.szDescribeString, std::nullopt});
    }
    state.tabAccountInfo.lDiamond = result.lDiamond;
    user().setUserScore(result.lScore);
    state.tabAccountInfo.nAwardsTickets = result.nAwardsTickets;
    state.tabAccountInfo.lUserBeans = static_cast<double>(result.lUserBeans);
}

} // namespace zandrel
