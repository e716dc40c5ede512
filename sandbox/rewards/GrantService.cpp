/*
 * Pays the catalog's one-time rewards on three web actions. Each action works out a claim name and
 * a grant and hands both to the same paying method, which checks, posts and marks the claim. The
 * claim name alone makes a reward single, so one reward must lead to one name however it is asked
 * for. Refusals travel as successful replies whose data says that they are not valid.
 */
#include "sandbox/rewards/GrantService.h"

#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/services/ReferralService.h"

#include <fmt/format.h>

#include <charconv>

namespace zandrel::sandbox {
namespace {

Json reply(std::string_view message, Json data) {
    Json body = success(std::move(data));
    body.set("msg", message);
    return body;
}

/// An id of a request, as a whole number written in digits alone: one reward is claimed by one id, however written.
std::optional<std::int64_t> idOf(std::string_view text) {
    std::int64_t id = 0;
    // from_chars accepts a leading minus, so the first character is tested as well, and the end
    // must be reached: "007" gives 7, while "-7" and "7x" give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

} // namespace

GrantService::GrantService(Sandbox& sandbox) : sandbox_(sandbox) {
    serveWithCredential(sandbox, "receivespreadaward", [this](Account& account, const WebCall& call) {
        const std::string config = call.text("configid");
        const Catalog& catalog = sandbox_.get<Catalog>();
        const auto configId = Json(config).integer();
        const auto& boxes = catalog["giftBoxes"].items();
        const auto box = std::ranges::find_if(
            boxes, [&](const Json& entry) { return configId && entry["ConfigID"].integer() == configId; });
        // An id that matches no gift box is looked up by its text among the spread grants; pay
        // refuses whatever it finds there that is no object.
        if (box == boxes.end()) {
            return pay(account, "spread gift " + config, catalog["grants"]["spread"][config]);
        }
        // A gift box of the referral centre opens only once enough friends have come.
        const auto needed = (*box)["SpreadNum"].integer().value_or(0);
        // cmp_less compares by value even where the signedness differs. A box without a SpreadNum
        // needs 0 friends.
        if (std::cmp_less(ReferralService::friendsOf(account), needed)) {
            return reply(fmt::format("游戏推广好友未达到{}人, 无法领取奖励!", needed),
                         Json::object({{"valid", false}}));
        }
        // configId surely holds a number here, as the search matches no box without one.
        return pay(account, ReferralService::giftBoxClaim(*configId),
                   Json::object({{"diamonds", (*box)["PresentDiamond"].integer().value_or(0)}}));
    });
    serveWithCredential(sandbox, "receiveregistergrant", [this](Account& account, const WebCall&) {
        return pay(account, "registration reward", sandbox_.get<Catalog>()["grants"]["register"]);
    });
    serveWithCredential(sandbox, "receiverankingaward", [this](Account& account, const WebCall& call) {
        const auto date = idOf(call.text("dateid"));
        const auto type = idOf(call.text("typeid"));
        const auto& held = account.state["rankingRewards"].items();
        // Both ids are tested for a value first: an empty id would otherwise equal the missing
        // field of a held reward.
        if (!date || !type || std::ranges::none_of(held, [&](const Json& reward) {
                return reward["dateid"].integer() == date && reward["typeid"].integer() == type;
            })) {
            return reply("没有可领取的奖励", Json::object({{"valid", false}}));
        }
        // Built from the parsed numbers, so type "1" and type "01" share one claim.
        return pay(account, fmt::format("ranking reward {} {}", *date, *type),
                   sandbox_.get<Catalog>()["grants"]["ranking"]);
    });
}

Json GrantService::pay(Account& account, const std::string& what, const Json& grant) {
    if (!grant.isObject()) {
        return reply("没有可领取的奖励", Json::object({{"valid", false}}));
    }
    if (account.hasClaimed(what)) {
        return reply("奖励已领取", Json::object({{"valid", false}}));
    }
    Json data = Json::object({{"valid", true}});
    const std::int64_t gold = grant["gold"].integer().value_or(0);
    if (gold > 0) {
        // Gold comes before the claim is marked, since the ledger may turn it down; the reward
        // then stays open for another try.
        if (!sandbox_.ledger().post(account, gold, what, gold)) {
            return reply("That balance cannot hold so much.", Json::object({{"valid", false}}));
        }
        data.set("score", account.score);
    }
    account.claim(what);
    const std::int64_t diamonds = grant["diamonds"].integer().value_or(0);
    if (diamonds > 0) {
        // Taking a negative number adds: a grant of 5 diamonds takes -5.
        PrivateRooms::takeDiamonds(account, -diamonds);
        data.set("diamond", PrivateRooms::diamondsOf(account));
    }
    return reply("领取成功", std::move(data));
}

} // namespace zandrel::sandbox
