#pragma once

#include <string>

/// The install attribution and its numbered events. Works on Android when the build has AdjustEnable.
namespace zandrel::AdjustCenter {

/// RechargeAmountClick, RechargeAmountSuccess, the two ...Amount events and WITHDRAW_SUCCESS_TYPE carry an amount.
enum class Type {
    LOGIN_TYPE = 1,
    REGISTER_TYPE,
    REAL_TYPE,
    GOLD_TYPE,
    START_GAME_TYPE,
    RECHARGE_PAGE_TYPE,
    RechargeAmountClick,
    RechargeAmountSuccess,
    RechargeFirstTime,
    RechargeJunior,
    RechargeJuniorAmount,
    RechargeSeniorAmount,
    WITHDRAW_PAGE_TYPE,
    WITHDRAW_SUCCESS_TYPE,
};

bool isSupport();
/// JSON whose "trackerName" is "Organic" for an organic install; empty when unknown.
std::string getAttribution();
void report(Type type, const std::string& amount = {});
/// Whether the player registered today.
bool checkJunior();

} // namespace zandrel::AdjustCenter
