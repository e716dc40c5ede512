/*
 * Rewards paying players in two ways: gifts that fall due by calendar day, week and month once
 * their payments reach a level, and a bought card that pays out once a day while it lasts. The
 * constructor hooks both into the user type, takes gift claims as a lobby message and card
 * collections through BonusService, and puts the cards on sale in PayService. Nothing is
 * scheduled: what is due is worked out on request from the account's saved state, the catalog and
 * the clock. The checks `isDue`, `daysLeft` and `canCollect` also guard the row lookups, so they
 * must come before a row is dereferenced.
 */
#include "sandbox/cash/VipService.h"

#include "protocol/CMD_LogonServer.h"
#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

// Links the handler registered with BonusService to the "GoldType" of the listed bonus; both must
// use the same kind.
constexpr std::uint32_t cardBonusKind = 36;

std::int64_t dayOf(const Clock& clock, std::int64_t time) {
    return clock.localDay(time);
}

/// Weeks turn on Monday in UTC, as they do for a client in India.
std::int64_t weekOf(const Clock& /*clock*/, std::int64_t time) {
    using namespace std::chrono;
    // The epoch was a Thursday, three days after a Monday. Sunday 4 January 1970 is day 3, and 3 +
    // 3 = 6 gives week 0; Monday is day 4, and 7 gives week 1.
    constexpr days mondayToEpoch{3};
    return floor<weeks>(seconds(time) + mondayToEpoch).count();
}

std::int64_t monthOf(const Clock& clock, std::int64_t time) {
    const CalendarTime date = clock.localTime(time);
    // Neighbouring months differ by one even over the new year: twelve more for the year, eleven
    // less for the month.
    return date.year * 12 + date.month;
}

struct Gift {
    const char* amountKey;
    const char* timeKey;
    std::int64_t (*periodOf)(const Clock&, std::int64_t);
};

// The order is part of the protocol: a request's `wSVIP` of 1 to 3 picks the entry, and the reply
// lists the claim times in the same order.
constexpr std::array gifts{Gift{"DailyBonus", "DailyBonusTime", dayOf}, Gift{"WeekBonus", "WeekBonusTime", weekOf},
                           Gift{"MoonthBonus", "MoonthBonusTime", monthOf}};

// A gift never claimed reads as time 0, whose period lies long before the present one, so it
// counts as due.
std::uint32_t lastClaim(const Account& account, std::size_t gift) {
    return static_cast<std::uint32_t>(numberOf(account.state["vipGifts"][gifts.at(gift).timeKey]));
}

} // namespace

VipService::VipService(Sandbox& sandbox) : sandbox_(sandbox) {
    auto& onUserType = sandbox.get<LobbyService>().onUserType;
    onUserType.connect(std::bind_front(&VipService::describeGifts, this)).detach();
    onUserType.connect(std::bind_front(&VipService::describeCard, this)).detach();
    serve<CMD_GP_GetSVIPBonus>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_GET_SVIP_BONUS,
                               std::bind_front(&VipService::claimGift, this));
    sandbox.get<BonusService>().serveKind(cardBonusKind, std::bind_front(&VipService::collect, this));
    sellCards();
}

// The last row reached wins, so the rows must rise by "MinAddCash". The division drops part
// rupees: a total of 49999 hundredths counts as 499 and misses a level at 500.
const Json* VipService::levelOf(const Account& account) const {
    const Json* reached = nullptr;
    for (const Json& level : sandbox_.get<Catalog>()["configs"]["2"]["VIP2Config"].items()) {
        if (account.payTotal / hundredthsPerRupee >= numberOf(level["MinAddCash"])) {
            reached = &level;
        }
    }
    return reached;
}

// Compares calendar periods, not elapsed time: a daily gift taken just before midnight is due
// again just after. True implies that `levelOf` finds a row, which `claimGift` relies on.
bool VipService::isDue(const Account& account, std::size_t gift) const {
    const Clock& clock = sandbox_.clock();
    const auto periodOf = gifts.at(gift).periodOf;
    return levelOf(account) && periodOf(clock, lastClaim(account, gift)) < periodOf(clock, clock.now());
}

void VipService::describeGifts(Account& account, Json& userType) const {
    for (std::size_t gift = 0; gift < gifts.size(); ++gift) {
        userType.set(gifts[gift].timeKey, lastClaim(account, gift));
        if (isDue(account, gift) && sandbox_.get<Catalog>()["vip"]["remind"].boolean() == true) {
            userType.set("sVIPRedPoint", 1);
        }
    }
}

void VipService::claimGift(Link& link, Account& account, const CMD_GP_GetSVIPBonus& request) const {
    // A `wSVIP` of 0 wraps to the largest size, so the one comparison below refuses both 0 and
    // numbers above 3.
    const std::size_t gift = request.wSVIP - std::size_t{1};
    if (gift >= gifts.size() || !isDue(account, gift)) {
        return sendFailure(link, SUB_GP_GET_SVIP_BONUS, "This gift is not due.");
    }
    const std::int64_t amount = numberOf((*levelOf(account))[gifts[gift].amountKey]);
    addBonus(account, amount);
    // Stored before the reply is built, so that `lastClaim` already returns the new time there.
    account.state.at("vipGifts").set(gifts[gift].timeKey, sandbox_.clock().now());
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_SVIP_BONUS_RESUL,
              CMD_GP_GetSVIPBonusResult{amount, lastClaim(account, 0), lastClaim(account, 1), lastClaim(account, 2)});
}

const Json& VipService::cards() const {
    return sandbox_.get<Catalog>()["vip"]["cards"];
}

// An account without a card looks up id 0, which finds nothing as long as no row has that
// "ConfigID".
const Json* VipService::cardOf(const Account& account) const {
    return findRow(cards(), "ConfigID", numberOf(account.state["vipCard"]["id"]));
}

// The day of purchase counts as the first. A card of 7 days bought on day 100 has 7 left that day,
// 1 on day 106 and 0 from day 107.
std::int64_t VipService::daysLeft(const Account& account) const {
    const Json* card = cardOf(account);
    const std::int64_t daysGone = today() - account.state["vipCard"]["day"].integer().value_or(today());
    return card ? std::max<std::int64_t>(numberOf((*card)["DayCount"]) - daysGone, 0) : 0;
}

bool VipService::canCollect(const Account& account) const {
    return daysLeft(account) > 0 && account.state["vipCard"]["collected"].integer() != today();
}

void VipService::sellCards() {
    const auto isOnSale = [this](const Account& account, const Order& order) {
        // A new card replaces the old one's state, so the sale waits for the old card's last day
        // and until that day's bonus is collected.
        return findRow(cards(), "PayPrice", order.rupees) && daysLeft(account) <= 1 && !canCollect(account);
    };
    const auto deliver = [this](Account& account, const Order& order) {
        const Json& card = *findRow(cards(), "PayPrice", order.rupees);
        // Writing a fresh object drops "collected", so the new card can pay out on the day it is
        // bought.
        account.state.set("vipCard", Json::object({{"id", card["ConfigID"]}, {"day", today()}}));
        return numberOf(card["Score"]);
    };
    sandbox_.get<PayService>().sell(Goods::VipCard, {isOnSale, deliver});
}

void VipService::describeCard(Account& account, Json& userType) const {
    userType.set("VIPBonusConfig", cards()).set("VIPDay", daysLeft(account));
    if (daysLeft(account) == 0) {
        return;
    }
    const Json& card = *cardOf(account);
    userType.set("Card7RedPoint", canCollect(account) ? 1 : 0);
    // The day number serves as the bonus id, which lets `collect` refuse an entry listed on an
    // earlier day.
    userType.at("AccountBonus")
        .push(Json::object({{"BonusID", today()},
                            {"GoldType", cardBonusKind},
                            {"ConfigID", card["ConfigID"]},
                            {"IsReceive", canCollect(account) ? 0 : 1},
                            {"RewardCount", card["DailyCollection"]}}));
}

std::optional<std::int64_t> VipService::collect(Account& account, std::uint32_t bonusId) const {
    if (bonusId != today() || !canCollect(account)) {
        return std::nullopt;
    }
    account.state.at("vipCard").set("collected", today());
    return numberOf((*cardOf(account))["DailyCollection"]);
}

} // namespace zandrel::sandbox
