#include "sandbox/rewards/ShareService.h"

#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

#include <fmt/format.h>

namespace zandrel::sandbox {

ShareService::ShareService(Sandbox& sandbox) : sandbox_(sandbox) {
    serveSignedByUser(sandbox, "getsharereward", [this](Account&, const WebCall&) {
        const Json& offer = sandbox_.get<Catalog>()["share"];
        return success(Json::object({{"list", Json::array({Json::object({{"TimeShareGold", offer["gold"]}})})}}));
    });
    serveSignedForLoggedIn(sandbox, "sharetimesreward",
                           [this](Account& account, const WebCall&) { return pay(account); });
}

Json ShareService::pay(Account& account) {
    const std::int64_t day = sandbox_.clock().localDay(sandbox_.clock().now());
    const auto claim = fmt::format("share {}", day);
    const Json& offer = sandbox_.get<Catalog>()["share"];
    const std::int64_t gold = numberOf(offer["gold"]);
    // Cash that may be withdrawn, as the client adds it to the balance alone. A balance that cannot hold it leaves
    // the day's reward for later.
    if (account.hasClaimed(claim) || (gold > 0 && !sandbox_.ledger().post(account, gold, "share reward"))) {
        return success(Json::object({{"rs", 0}}));
    }
    account.claim(claim);
    return success(Json::object({{"rs", 1}, {"TimeShareGold", gold}, {"TimeShareDiamond", offer["diamonds"]}}));
}

} // namespace zandrel::sandbox
