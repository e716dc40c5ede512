/*
 * Turns server figures into the amounts, percentages and yes-or-no answers that the cash offers
 * need. The functions keep no state, and only `advertisedTotal` builds on another, taking its
 * bonus from `gainOf`. Where there may be no answer, the caller gets an empty optional or list and
 * must handle it.
 */
#include "features/cash/OfferRules.h"

#include "engine/core/Random.h"
#include "features/cash/Figures.h"
#include "foundation/RewardKinds.h"

namespace zandrel::cash {
namespace {

constexpr int wholePercent = 100;
constexpr std::int64_t usualDepositRupees = 1000;

constexpr int fullTurn = 360;
constexpr int sectorDegrees = 90;
constexpr int sectorMargin = 10;
constexpr int fewestTurns = 8;
constexpr int mostTurns = 14;

} // namespace

DepositGain gainOf(const PayPackage& package) {
    const double cash = inRupees(package.Score);
    return {cash, cash * package.FristPresent / wholePercent, cash * package.PresentScore / wholePercent};
}

// With a price of 500, a `Score` worth 400 rupees, `FristPresent` 10 and `PresentScore` 20 this
// gives 500 + 50 + 80 = 630, while `gainOf` totals 400 + 40 + 80 = 520.
double advertisedTotal(const PayPackage& package) {
    const auto paid = static_cast<double>(package.PayPrice);
    return paid + paid * package.FristPresent / wholePercent + gainOf(package).bonus;
}

std::int64_t defaultDepositPrice(const PayPackages& packages, std::optional<std::int64_t> preferredRupees) {
    if (preferredRupees.value_or(0) == 0) {
        return usualDepositRupees;
    }
    // The first match in list order wins, not the cheapest: for 300, prices of 2000 and 500 in
    // that order give 2000.
    const auto enough =
        std::ranges::find_if(packages, [&](const auto& row) { return row.PayPrice >= *preferredRupees; });
    return enough == packages.end() ? usualDepositRupees : enough->PayPrice;
}

std::vector<GiftPack> giftPacksOf(const Json& reply) {
    std::vector<GiftPack> packs;
    if (reply["code"].integer() != 1) {
        return packs;
    }
    for (const Json& row : reply["data"]["goods_info"].items()) {
        const auto field = [&row](const char* name) { return row[name].number().value_or(0); };
        if (field("PayPrice") > 0) {
            packs.push_back({field("PayPrice"), field("send_bonus"), field("send_amount"),
                             field("send_per") + field("send_bonus_per")});
        }
    }
    return packs;
}

std::optional<std::size_t> winningMultiplier(const BankruptcyLotteryOffer& offer, Money credit) {
    for (std::size_t index = 0; index < offer.wPresentMultiple.size(); ++index) {
        // By division, since a product of the server's numbers could overflow.
        const int multiplier = offer.wPresentMultiple[index];
        // A credit of 600 with multiplier 3 matches a loss stored as 200 or -200. The remainder
        // test keeps 601 from matching through rounding.
        if (credit > 0 && multiplier > 0 && credit % multiplier == 0 &&
            (offer.lLoseScore == -(credit / multiplier) || offer.lLoseScore == credit / multiplier)) {
            return index;
        }
    }
    return std::nullopt;
}

int spinDegrees(int sector, Random& random) {
    const int turns = random.between(fewestTurns, mostTurns);
    // Sector 2 after 10 turns with an offset of 45 gives 3600 + 90 + 45 = 3735 degrees.
    return turns * fullTurn + (sector - 1) * sectorDegrees + random.between(sectorMargin, sectorDegrees - sectorMargin);
}

std::optional<std::int64_t> rebatePercent(const tagFirstCashInfo& tier) {
    if (tier.dwFirstDay == 0) {
        return std::nullopt;
    }
    // Widened before adding, so that large amounts do not wrap. Days of 300, 100 and 100 give 166,
    // as the division drops the fraction.
    return (std::int64_t{tier.dwFirstDay} + tier.dwSecondDay + tier.dwThirdDay) * wholePercent / tier.dwFirstDay;
}

bool isDayClaimed(const CMD_GP_UserFirstCashResult& offer, int day) {
    // On day 2 with status 1, days 1 and 2 are claimed; with any other status, only day 1 is.
    return day < offer.cbCurDay || (day == offer.cbCurDay && offer.cbStatus == 1);
}

bool mayBuyVipCard(const ServerAccountInfo& userType) {
    const auto isCollected = [](const BonusEntry& bonus) {
        return bonus.GoldType == yl::BonusType::VIP && bonus.IsReceive == 1;
    };
    return userType.VIPDay == 0 || (userType.VIPDay == 1 && std::ranges::any_of(userType.AccountBonus, isCollected));
}

} // namespace zandrel::cash
