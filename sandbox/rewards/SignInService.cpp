/*
 * Runs a seven-day cycle of daily rewards. It tells the client through the user type whether
 * today's reward is due, and answers bonus claims of its own kind with an amount. The state is
 * just a day count and the last day claimed.
 */
#include "sandbox/rewards/SignInService.h"

#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"

namespace zandrel::sandbox {
namespace {

constexpr std::uint32_t signInKind = 14;
constexpr std::int64_t cycleDays = 7;
constexpr std::int64_t rupee = 100;

} // namespace

SignInService::SignInService(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.get<LobbyService>().onUserType.connect(std::bind_front(&SignInService::describe, this)).detach();
    sandbox.get<BonusService>().serveKind(signInKind, [this](Account& account, auto) { return claim(account); });
}

bool SignInService::isOpen() const {
    return sandbox_.get<Catalog>()["signIn"]["open"].boolean().value_or(false);
}

bool SignInService::isDue(const Account& account) const {
    // A missed day does not reset the count, as any day but the last one claimed is due.
    return numberOf(account.state["signIn"]["last"]) != sandbox_.clock().localDay(sandbox_.clock().now());
}

std::int64_t SignInService::daysClaimed(const Account& account) const {
    const std::int64_t days = numberOf(account.state["signIn"]["days"]);
    // A count of 7 stays 7 on the day it is reached and reads as 0 once the next day is due.
    return isDue(account) ? days % cycleDays : days;
}

void SignInService::describe(Account& account, Json& userType) const {
    if (isOpen()) {
        const int due = isDue(account) ? 1 : 0;
        userType.set("IsShowSign", due).set("SignRedPoint", due).set("SignDay", daysClaimed(account));
    }
}

std::optional<std::int64_t> SignInService::claim(Account& account) {
    if (!isOpen() || !isDue(account)) {
        return std::nullopt;
    }
    // Read before `last` changes, because the wrap depends on the day still being due; it keeps
    // the row index below 7.
    const std::int64_t days = daysClaimed(account);
    const Json& range = sandbox_.get<Catalog>()["configs"]["1"]["arrDay"][static_cast<std::size_t>(days)];
    account.state.at("signIn").set("days", days + 1).set("last", sandbox_.clock().localDay(sandbox_.clock().now()));
    // Bounds of 150 and 520 are cut to 1 and 5 rupees before the draw.
    return rupee * sandbox_.random().between64(numberOf(range["min"]) / rupee, numberOf(range["max"]) / rupee);
}

} // namespace zandrel::sandbox
