/*
 * Turns the server's JSON reply into typed records and finds bonuses in them. fromJson builds a
 * whole new record instead of updating an old one, and hands each nested list to the reader for
 * its kind of row. findBonus then searches the bonus list of such a record.
 */
#include "account/ServerAccountInfo.h"

#include "account/JsonFields.h"

#include <algorithm>

namespace zandrel {
namespace {

using namespace json_fields;

// A row that gives no IsReceive gets 1, and findBonus, which accepts only 0, passes it over.
BonusEntry readBonus(const Json& row) {
    return {
        .BonusID = static_cast<std::uint32_t>(longOf(row["BonusID"])),
        .GoldType = intOf(row["GoldType"]),
        .ConfigID = intOf(row["ConfigID"]),
        // Only a bonus that is said to be unclaimed is offered.
        .IsReceive = row["IsReceive"].smallInteger().value_or(1),
        .RewardCount = longOf(row["RewardCount"]),
    };
}

// The designators must keep the order in which VipCard declares its members, or this does not
// compile.
VipCard readVipCard(const Json& row) {
    return {
        .ConfigID = intOf(row["ConfigID"]),
        .Score = longOf(row["Score"]),
        .DayCount = intOf(row["DayCount"]),
        .DailyCollection = longOf(row["DailyCollection"]),
        .PayPrice = realOf(row["PayPrice"]),
    };
}

// The values are matched by position, so a change in the member order of MasterPathStage must be
// followed here.
MasterPathStage readStage(const Json& row) {
    return {textOf(row["TaskDescription"]), longOf(row["RewardGold"]), intOf(row["Innings"])};
}

} // namespace

ServerAccountInfo ServerAccountInfo::fromJson(const Json& reply) {
    // Supplies the fallbacks 1 for UserType and 9000 for GetBonusInterval, so that they are
    // written down only in the class. Other initial values do not carry over: WatchTaskTime starts
    // at 71 but becomes 0 when the reply lacks it.
    const ServerAccountInfo defaults;
    // The three bonus times stay optional, which keeps a missing key apart from a time of 0. The
    // last two members are read from keys with other names, Card7RedPoint and sVIPRedPoint.
    return {
        .UserType = reply["UserType"].smallInteger().value_or(defaults.UserType),
        .IsFirstRegister = intOf(reply["IsFirstRegister"]),
        .SourceType = intOf(reply["SourceType"]),
        .GroupStatus = intOf(reply["GroupStatus"]),
        .TGR = intOf(reply["TGR"]),
        .PayTotalMoney = longOf(reply["PayTotalMoney"]),
        .BankruptcyScore = longOf(reply["BankruptcyScore"]),
        .BRRoomSelectMinPay = longOf(reply["BRRoomSelectMinPay"]),
        .LessWithDrawScore = longOf(reply["LessWithDrawScore"]),
        .Bonus = longOf(reply["Bonus"]),
        .AccountBonus = listOf(reply["AccountBonus"], readBonus),
        .GetBonusInterval = reply["GetBonusInterval"].integer().value_or(defaults.GetBonusInterval),
        .IsShowSign = intOf(reply["IsShowSign"]),
        .SignDay = intOf(reply["SignDay"]),
        .SignTomorrow = longOf(reply["SignTomorrow"]),
        .DailyTaskScore = longOf(reply["DailyTaskScore"]),
        .OnceTaskScore = longOf(reply["OnceTaskScore"]),
        .WatchTaskTime = intOf(reply["WatchTaskTime"]),
        .VIPDay = intOf(reply["VIPDay"]),
        .VIPBonusConfig = listOf(reply["VIPBonusConfig"], readVipCard),
        .DailyBonusTime = reply["DailyBonusTime"].integer(),
        .WeekBonusTime = reply["WeekBonusTime"].integer(),
        .MoonthBonusTime = reply["MoonthBonusTime"].integer(),
        .isCanBuyirstPayGift = intOf(reply["isCanBuyirstPayGift"]),
        .IsUsedPayGift = intOf(reply["IsUsedPayGift"]),
        .ShowSpecialOffer = intOf(reply["ShowSpecialOffer"]),
        .SecondDayGet = longOf(reply["SecondDayGet"]),
        .MasterPathConfig = listOf(reply["MasterPathConfig"], readStage),
        .MasterPathInnings = intOf(reply["MasterPathInnings"]),
        .MasterPathStep = intOf(reply["MasterPathStep"]),
        .hasEmail = intOf(reply["hasEmail"]),
        .SignRedPoint = intOf(reply["SignRedPoint"]),
        .VipCardRedPoint = intOf(reply["Card7RedPoint"]),
        .VIPGiftRedPoint = intOf(reply["sVIPRedPoint"]),
    };
}

// The pointer refers into AccountBonus, so it is good only until that list changes or the record
// goes away. Of two rows of the same kind, the first with IsReceive 1 and the second with 0, the
// second is returned.
const BonusEntry* ServerAccountInfo::findBonus(int GoldType) const {
    const auto found = std::ranges::find_if(AccountBonus, [GoldType](const BonusEntry& bonus) {
        return bonus.GoldType == GoldType && bonus.IsReceive == 0;
    });
    return found == AccountBonus.end() ? nullptr : &*found;
}

} // namespace zandrel
