/*
 * Serves a daily check-in and the gifts for long series. Three packet requests lead to sendInfo,
 * checkIn and claimGift, which read the series from the account's JSON state and measure it
 * against the local day of the sandbox clock. Payments go through the ledger first, and the series
 * or the claimed gift is recorded only if the post succeeds. Asking for the info changes nothing.
 */
#include "sandbox/older/DailyWheel.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/CheckInRecords.h"
#include "sandbox/login/Requests.h"

#include <fmt/format.h>

namespace zandrel::sandbox {
namespace {

struct Tile {
    std::int32_t packageId;
    std::int64_t amount; ///< hundredths
};

struct Gift {
    std::int32_t packageId;
    std::int32_t days;
    std::int64_t amount;
};

constexpr std::array<Tile, checkInDailySlots> tiles{
    {{1, 500}, {2, 200}, {3, 1000}, {4, 100}, {5, 2000}, {6, 300}, {7, 5000}, {8, 800}}};
// A claim names a gift by packageId, while the account remembers it by days, so both must stay
// unique in this table. Changing a days value makes earlier claims of that gift unknown.
constexpr std::array<Gift, 4> gifts{{{101, 3, 1000}, {102, 7, 3000}, {103, 15, 8000}, {104, 30, 20000}}};

// Whole amounts lose their fraction and others get two digits: 500 gives ₹5, 1050 gives ₹10.50 and
// 1005 gives ₹10.05.
std::string rupees(std::int64_t hundredths) {
    return hundredths % 100 == 0 ? fmt::format("₹{}", hundredths / 100)
                                 : fmt::format("₹{}.{:02}", hundredths / 100, hundredths % 100);
}

std::int64_t numberAt(const Json& value) {
    return value.integer().value_or(0);
}

// Anything but an array under "got" counts as no gift claimed.
bool hasGot(const Account& account, std::int32_t days) {
    const Json& got = account.state["dailyWheel"]["got"];
    return got.isArray() && std::ranges::any_of(got.items(), [days](const Json& each) { return each == Json(days); });
}

} // namespace

DailyWheel::DailyWheel(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_USER_SERVICE;
    serve<CMD_GP_CheckInQueryInfo>(sandbox, main, SUB_GP_CHECKIN_QUERY,
                                   [this](Link& link, Account& account, const auto&) { sendInfo(link, account); });
    serve<CMD_GP_CheckInDone>(sandbox, main, SUB_GP_CHECKIN_DONE,
                              [this](Link& link, Account& account, const auto&) { checkIn(link, account); });
    serve<CMD_GP_CheckInGetCycReward>(sandbox, main, SUB_GP_CHECKIN_GETCYCREWARD,
                                      [this](Link& link, Account& account, const CMD_GP_CheckInGetCycReward& request) {
                                          claimGift(link, account, request.dwGiftID);
                                      });
    sandbox.commands().add("wheel series DAYS", [this](CommandLine& line) {
        if (line.word() != "series") {
            throw CommandError("wheel series DAYS");
        }
        const std::int64_t days = line.integer();
        // The info packet carries the series in 16 bits, which sets the upper bound.
        if (days < 0 || days > std::numeric_limits<std::uint16_t>::max()) {
            throw CommandError("a series is 0 to 65535 days");
        }
        // Dating the last check-in to yesterday keeps the series alive while checkedToday() stays
        // false, so the player can check in at once. After "wheel series 6" the next check-in pays
        // tiles[6], 5000 hundredths, and makes the series 7.
        const auto yesterday = sandbox_.clock().localDay(sandbox_.clock().now()) - 1;
        sandbox_.accounts().playerOrNewcomer().state.at("dailyWheel").set("series", days).set("last", yesterday);
    });
}

// With a last day of 100 the series holds on days 100 and 101 and reads 0 from day 102. The lapse
// is worked out on reading and not written back, so the stored number stays as it was until a
// check-in replaces it.
std::int64_t DailyWheel::series(const Account& account) const {
    const Json& state = account.state["dailyWheel"];
    // Without a last day nothing can lapse, so the stored series stands.
    if (!state.has("last")) {
        return numberAt(state["series"]);
    }
    const auto today = sandbox_.clock().localDay(sandbox_.clock().now());
    return numberAt(state["last"]) >= today - 1 ? numberAt(state["series"]) : 0;
}

bool DailyWheel::checkedToday(const Account& account) const {
    const Json& state = account.state["dailyWheel"];
    // The test for "last" is needed because numberAt() turns a missing value into 0, which is a
    // possible day number.
    return state.has("last") && numberAt(state["last"]) == sandbox_.clock().localDay(sandbox_.clock().now());
}

void DailyWheel::sendInfo(Link& link, Account& account) const {
    CMD_GP_CheckInInfo info{.wSeriesDate = static_cast<std::uint16_t>(series(account)),
                            .bTodayChecked = checkedToday(account),
                            .cbDailyCount = static_cast<std::uint8_t>(tiles.size()),
                            .cbGiftCount = static_cast<std::uint8_t>(gifts.size())};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        info.lCheckInRewardSore[i] = tiles[i].amount;
        info.dailyRewards[i] = {tiles[i].packageId, rupees(tiles[i].amount)};
    }
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        info.cumulativeRewards[i] = {
            gifts[i].packageId, gifts[i].days,
            fmt::format("Sign in {} days in a row for {}", gifts[i].days, rupees(gifts[i].amount))};
        // The slot takes the gift's day count, not its package id, just as "got" does.
        if (hasGot(account, gifts[i].days)) {
            info.nGotPackageID[i] = gifts[i].days;
        }
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_CHECKIN_INFO, info);
    link.send(MDM_GP_USER_SERVICE, SUB_GP_CHECKIN_INFO_END);
}

void DailyWheel::checkIn(Link& link, Account& account) {
    CMD_GP_CheckInResult result{.cbType = 0, .szDescribeString = "Checked in"};
    if (!checkedToday(account)) {
        const std::int64_t days = series(account);
        // A series of 0 means that a new one begins, so the gifts claimed in the former one can be
        // won again.
        if (days == 0) {
            account.state.at("dailyWheel").set("got", Json::array());
        }
        // The series before this check-in picks the tile and wraps after eight: 9 % 8 is 1, the
        // second tile, worth 200 hundredths.
        const Tile& tile = tiles.at(static_cast<std::size_t>(days) % tiles.size());
        if (sandbox_.ledger().post(account, tile.amount, "daily wheel")) {
            account.state.at("dailyWheel")
                .set("series", days + 1)
                .set("last", sandbox_.clock().localDay(sandbox_.clock().now()));
            result.bSuccessed = true;
            result.nPackageID = tile.packageId;
        }
    }
    result.lScore = account.score;
    link.send(MDM_GP_USER_SERVICE, SUB_GP_CHECKIN_RESULT, result);
}

void DailyWheel::claimGift(Link& link, Account& account, std::uint32_t giftId) {
    CMD_GP_CheckInResult result{.cbType = 1, .nPackageID = static_cast<std::int32_t>(giftId)};
    const auto* gift = std::ranges::find(gifts, static_cast<std::int32_t>(giftId), &Gift::packageId);
    // The post stands last in the chain, so money moves only for a known gift that is within reach
    // and unclaimed. If the post fails, the gift stays open for another try.
    if (gift != gifts.end() && gift->days <= series(account) && !hasGot(account, gift->days) &&
        sandbox_.ledger().post(account, gift->amount, "daily wheel gift")) {
        account.state.at("dailyWheel").at("got").push(gift->days);
        result.bSuccessed = true;
        result.szDescribeString = fmt::format("The gift of {} days is yours", gift->days);
    }
    result.lScore = account.score;
    link.send(MDM_GP_USER_SERVICE, SUB_GP_CHECKIN_RESULT, result);
}

} // namespace zandrel::sandbox
