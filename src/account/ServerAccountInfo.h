#pragma once

#include "foundation/MoneyType.h"

#include <vector>

namespace zandrel {

class Json;

struct BonusEntry {
    std::uint32_t BonusID = 0;
    int GoldType = 0; ///< A `yl::BonusType`; also 37 first charge and 38 master path.
    int ConfigID = 0; ///< Of a VIP bonus: its card.
    int IsReceive = 0;
    Money RewardCount = 0;
};

struct VipCard {
    int ConfigID = 0;
    Money Score = 0; ///< Paid at once.
    int DayCount = 0;
    Money DailyCollection = 0;
    double PayPrice = 0; ///< Rupees.
};

struct MasterPathStage {
    std::string TaskDescription;
    Money RewardGold = 0;
    int Innings = 0;
};

/// The server's user-type record. The values given here hold until its first reply.
struct ServerAccountInfo {
    int UserType = 1;
    int IsFirstRegister = 1;
    int SourceType = 2;  ///< Where the install came from; 0 is an advert.
    int GroupStatus = 0; ///< 1 is never bankrupt.
    int TGR = 0;
    Money PayTotalMoney = 0;
    Money BankruptcyScore = 0;
    Money BRRoomSelectMinPay = 0;         ///< Total payments from which rooms may be chosen; 0 is never.
    std::int64_t LessWithDrawScore = 100; ///< The smallest withdrawal, in whole rupees.

    Money Bonus = 0;
    std::vector<BonusEntry> AccountBonus;
    std::int64_t GetBonusInterval = 9000; ///< Seconds between two collections from the bonus wallet.

    int IsShowSign = 0; ///< 1 while today's sign-in can be claimed.
    int SignDay = 0;    ///< Days claimed in this cycle.
    Money SignTomorrow = 0;
    Money DailyTaskScore = 0;
    Money OnceTaskScore = 0;
    int WatchTaskTime = 71; ///< Seconds.

    int VIPDay = 0; ///< Days left of the VIP card.
    std::vector<VipCard> VIPBonusConfig;
    // The last claims of the VIP gifts, in seconds since the epoch.
    std::optional<std::int64_t> DailyBonusTime = 0;
    std::optional<std::int64_t> WeekBonusTime = 0;
    std::optional<std::int64_t> MoonthBonusTime = 0;

    int isCanBuyirstPayGift = 0;
    int IsUsedPayGift = 0;
    int ShowSpecialOffer = 0;
    std::int64_t SecondDayGet = 0; ///< Whole rupees.

    std::vector<MasterPathStage> MasterPathConfig;
    int MasterPathInnings = 0;
    int MasterPathStep = 0;

    int hasEmail = 0; ///< Above 0 mail waits; 2 opens the mailbox by itself.
    int SignRedPoint = 0;
    int VipCardRedPoint = 0;
    int VIPGiftRedPoint = 0;

    /// The record of a reply. A key that it lacks reads as 0 or as absent, but for `UserType` and `GetBonusInterval`.
    static ServerAccountInfo fromJson(const Json& reply);

    /// The first unclaimed bonus of that kind, or null.
    [[nodiscard]] const BonusEntry* findBonus(int GoldType) const;
};

} // namespace zandrel
