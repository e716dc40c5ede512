#include "sandbox/cash/BonusService.h"

#include "protocol/CMD_LogonServer.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr std::uint32_t walletKind = 40;

enum CodeResult : std::uint8_t { Redeemed, Expired, UsedUp, Repeated };
/// The `cbType` of a code that pays into the bonus balance.
constexpr std::uint8_t bonusCode = 1;
/// How long after a claim is granted the same claim is taken as the repeat of one whose answer was lost: a client asks
/// again as soon as it has a new link, and the requests that a stalled server finds waiting are all handled at once. A
/// client also repeats its last request on any later new link, after an answer that did arrive: that repeat is
/// refused, so that it is not told of the grant twice.
constexpr std::int64_t repeatSeconds = 60;

std::int64_t nextBonusId(const Account& account) {
    return numberOf(account.state["bonus"]["count"]) + 1;
}

} // namespace

void addBonus(Account& account, std::int64_t amount) {
    const std::int64_t balance = numberOf(account.state["bonus"]["balance"]);
    account.state.at("bonus").set("balance", balance + amount);
}

BonusService::BonusService(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.get<LobbyService>().onUserType.connect(std::bind_front(&BonusService::describe, this)).detach();
    serveKind(walletKind, std::bind_front(&BonusService::collect, this));
    serve<CMD_GP_GetBonus>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_GET_BONUS, std::bind_front(&BonusService::claim, this));
    serve<CMD_GP_RequestRedemptionCode>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_REQUEST_REDEMPTION_CODE,
                                        [this](Link& link, Account& account, const auto& request) {
                                            link.send(MDM_GP_USER_SERVICE, SUB_GP_REDEMPTION_CODE_RESULT,
                                                      redeem(account, request.szCode));
                                        });
}

std::int64_t BonusService::collectable(const Account& account) const {
    const Json& rules = sandbox_.get<Catalog>()["bonusWallet"];
    const std::int64_t balance = numberOf(account.state["bonus"]["balance"]);
    return std::min(balance, std::max(balance * numberOf(rules["percent"]) / 100, numberOf(rules["least"])));
}

std::int64_t BonusService::offer(Account& account) const {
    const Json& offered = account.state["bonus"]["offer"];
    const std::int64_t balance = numberOf(account.state["bonus"]["balance"]);
    if (offered["id"].integer() == nextBonusId(account)) {
        return std::min(balance, numberOf(offered["amount"]));
    }
    const std::int64_t amount = collectable(account);
    if (amount > 0) {
        account.state.at("bonus").set("offer", Json::object({{"id", nextBonusId(account)}, {"amount", amount}}));
    }
    return amount;
}

void BonusService::describe(Account& account, Json& userType) const {
    const std::int64_t amount = offer(account);
    // The client adds the share that is ready to this.
    userType.set("Bonus", numberOf(account.state["bonus"]["balance"]) - amount);
    userType.set("GetBonusInterval", sandbox_.get<Catalog>()["bonusWallet"]["interval"]);
    if (amount > 0) {
        userType.at("AccountBonus")
            .push(Json::object({{"BonusID", nextBonusId(account)},
                                {"GoldType", walletKind},
                                {"IsReceive", 0},
                                {"RewardCount", amount}}));
    }
}

std::optional<std::int64_t> BonusService::collect(Account& account, std::uint32_t bonusId) const {
    const std::int64_t now = sandbox_.clock().now();
    const std::int64_t amount = offer(account);
    const std::int64_t interval = numberOf(sandbox_.get<Catalog>()["bonusWallet"]["interval"]);
    // The client starts its own wait when it sends a claim, a moment before this one starts.
    constexpr std::int64_t graceSeconds = 5;
    if (bonusId != nextBonusId(account) || amount <= 0 ||
        now + graceSeconds < numberOf(account.state["bonus"]["last"]) + interval) {
        return std::nullopt;
    }
    addBonus(account, -amount);
    account.state.at("bonus").set("count", bonusId).set("last", now);
    return amount;
}

void BonusService::claim(Link& link, Account& account, const CMD_GP_GetBonus& request) {
    const auto kind = claims_.find(request.dwGoldType);
    // What the claim takes from the bonus balance goes back when the cash cannot be credited.
    const Account before = account;
    const auto amount = kind == claims_.end() ? std::nullopt : kind->second(account, request.dwBonusID);
    const Json& granted = account.state["bonus"]["granted"];
    if (!amount && granted["goldType"].integer() == request.dwGoldType &&
        granted["bonusId"].integer() == request.dwBonusID &&
        sandbox_.clock().now() - numberOf(granted["time"]) < repeatSeconds) {
        // A client whose link broke before the answer came asks again on the next one: it is told what it was paid.
        return link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_BONUS_RESULT,
                         CMD_GP_GetBonusResult{request.dwBonusID, numberOf(granted["amount"])});
    }
    if (!amount || !sandbox_.ledger().post(account, *amount, "bonus", *amount)) {
        account = before;
        return sendFailure(link, SUB_GP_GET_BONUS);
    }
    account.state.at("bonus").set("granted", Json::object({{"goldType", request.dwGoldType},
                                                           {"bonusId", request.dwBonusID},
                                                           {"amount", *amount},
                                                           {"time", sandbox_.clock().now()}}));
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_BONUS_RESULT, CMD_GP_GetBonusResult{request.dwBonusID, *amount});
}

CMD_GP_RedemptionCodeResult BonusService::redeem(Account& account, const std::string& code) {
    const Json& prize = sandbox_.get<Catalog>()["promoCodes"][code];
    if (prize.isNull()) {
        return {Expired};
    }
    if (account.hasClaimed("code " + code)) {
        return {Repeated};
    }
    const std::int64_t uses = numberOf(sandbox_.state()["promoCodes"][code]);
    if (const auto limit = prize["limit"].integer(); limit && uses >= *limit) {
        return {UsedUp};
    }
    const CMD_GP_RedemptionCodeResult result{Redeemed, static_cast<std::uint8_t>(numberOf(prize["cbType"])),
                                             numberOf(prize["lScore"])};
    if (result.cbType == bonusCode) {
        addBonus(account, result.lScore);
    } else if (!sandbox_.ledger().post(account, result.lScore, "promo code", result.lScore)) {
        // No answer says that the balance cannot hold it; the nearest says that the code gives nothing more.
        return {UsedUp};
    }
    account.claim("code " + code);
    sandbox_.state().at("promoCodes").set(code, uses + 1);
    return result;
}

} // namespace zandrel::sandbox
