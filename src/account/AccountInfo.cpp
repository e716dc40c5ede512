/*
 * Turns the configurations that follow a login into typed rows, replacing a whole list at a time.
 */
#include "account/AccountInfo.h"

#include "account/JsonFields.h"

namespace zandrel {
namespace {

using namespace json_fields;

SignInDay readSignInDay(const Json& row) {
    return {.min = longOf(row["min"]), .max = longOf(row["max"])};
}

VipLevel readVipLevel(const Json& row) {
    // `MaxAddCash` stays optional: read as 0, a missing limit would shut every payment out of the
    // top level.
    return {
        .VIPLevel = intOf(row["VIPLevel"]),
        .MinAddCash = longOf(row["MinAddCash"]),
        .MaxAddCash = row["MaxAddCash"].integer(),
        .WDTimes = intOf(row["WDTimes"]),
        .WDAmounts = longOf(row["WDAmounts"]),
        .DailyBonus = longOf(row["DailyBonus"]),
        .WeekBonus = longOf(row["WeekBonus"]),
        .MoonthBonus = longOf(row["MoonthBonus"]),
    };
}

} // namespace

bool LoginConfigs::store(const Json& config) {
    const auto id = config["ConfigID"].integer();
    if (id == CONFIG_SIGN_ID) {
        arrDay = listOf(config["arrDay"], readSignInDay);
    } else if (id == CONFIG_VIP_ID) {
        VIP2Config = listOf(config["VIP2Config"], readVipLevel);
    }
    // An unknown id also gives true, though nothing is stored.
    return id.has_value();
}

} // namespace zandrel
