/*
 * Gives a player who has run out of money three ways back: a gift pack, a wheel priced by the
 * loss, and a small daily subsidy. A table calls offerAtTable, which saves an offer in the
 * account's state and pushes it to the player's game links. PayService then asks the isOnSale
 * functions registered here when an order is placed and again when it is paid, and calls deliver
 * only if the offer still stands. The subsidy needs no order: the player asks for it over the
 * lobby link, and its count is kept by day.
 */
#include "sandbox/cash/BankruptcyService.h"

#include "protocol/CMD_GameServer.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/RecordJson.h"
#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr int largestDiscountId = 999'999;
/// The account's open offer of the gift, which a table makes and one paid order takes.
constexpr const char* giftOfferKey = "bankruptcyGift";

// Sends to each link that the player has on a server named "game". With no such link nothing is
// sent, but an offer saved beforehand stays open.
void pushToTable(const Sandbox& sandbox, const Account& account, const OutPutStream& packet) {
    for (const auto& server : sandbox.servers()) {
        if (server->name() == "game") {
            std::ranges::for_each(server->linksOf(account.userId), [&packet](Link* link) { link->send(packet); });
        }
    }
}

} // namespace

BankruptcyService::BankruptcyService(Sandbox& sandbox) : sandbox_(sandbox) {
    sellGift();
    sellWheel();
    serveSubsidy();
}

const Json& BankruptcyService::rules() const {
    return sandbox_.get<Catalog>()["bankruptcy"];
}

void BankruptcyService::sellGift() {
    sandbox_.web().action("getbankruptcyinfo", [this](const WebCall&) {
        return success(Json::object({{"goods_info", rules()["goods"]}}));
    });
    const auto packOf = [this](const Order& order) { return findRow(rules()["goods"], "PayPrice", order.rupees); };
    // Only to a player whom a table has found too poor to play on, once for each time it has.
    const auto isOnSale = [packOf](const Account& account, const Order& order) {
        return account.state.has(giftOfferKey) && packOf(order) != nullptr;
    };
    // PayService calls this right after isOnSale has held, so packOf cannot return null here. The
    // result is the whole cash in hundredths, price included: a pack of 100 rupees with a
    // send_amount of 20 and a send_bonus of 10 returns 12000 and adds 1000 to the bonus balance.
    const auto deliver = [packOf](Account& account, const Order& order) {
        // Closing the offer makes a second paid order for it worth only its price. PayService puts
        // the account back as it was if the cash cannot be posted.
        account.state.erase(giftOfferKey);
        const Json& pack = *packOf(order);
        addBonus(account, numberOf(pack["send_bonus"]) * hundredthsPerRupee);
        return (order.rupees + numberOf(pack["send_amount"])) * hundredthsPerRupee;
    };
    sandbox_.get<PayService>().sell(Goods::BankruptcyGift, {isOnSale, deliver});
}

bool BankruptcyService::offerAtTable(Account& account, std::int64_t loss) {
    const auto offer = rules()["atTable"].text();
    // The wheel's price and prizes are multiples of the loss, so without a loss there is no wheel
    // and the answer is false. The gift does not look at the loss.
    if (offer == "wheel" && loss > 0) {
        offerWheel(account, loss);
    } else if (offer == "gift") {
        account.state.set(giftOfferKey, Json::object({{"time", sandbox_.clock().now()}}));
        pushToTable(sandbox_, account, OutPutStream(MDM_GF_FRAME, SUB_GF_BANKRUPTCY));
    } else {
        return false;
    }
    return true;
}

void BankruptcyService::offerWheel(Account& account, std::int64_t loss) {
    auto offer = recordFromJson<CMD_GF_BankruptcyLottery>(rules()["wheel"]);
    // Kept negative, as the packet carries it; deliver in sellWheel turns it positive again.
    offer.lLoseScore = -loss;
    // The loss is in hundredths and the price in whole rupees, rounded down. A loss of 5000 with a
    // smallest multiple of 2 costs 5000 * 2 / 100 = 100 rupees; a loss of 40 would come to 0 and
    // is raised to 1.
    offer.lOrderScore = std::max<std::int64_t>(loss * std::ranges::min(offer.wPresentMultiple) / hundredthsPerRupee, 1);
    offer.discountID = sandbox_.random().between(1, largestDiscountId);
    account.state.set("wheel", recordToJson(offer));
    pushToTable(sandbox_, account, makePacket(MDM_GF_FRAME, SUB_GF_BANKRUPTCY_LOTTERY, offer));
}

void BankruptcyService::sellWheel() {
    // An order must match both the id and the price of the offer that is open now, so one placed
    // for an earlier offer does not pass on price alone.
    const auto isOnSale = [](const Account& account, const Order& order) {
        const Json& offer = account.state["wheel"];
        return offer["discountID"].integer() == order.discountId && offer["lOrderScore"].integer() == order.rupees;
    };
    const auto deliver = [this](Account& account, const Order&) {
        const auto offer = recordFromJson<CMD_GF_BankruptcyLottery>(account.state["wheel"]);
        account.state.erase("wheel");
        // A loss of 5000 and a drawn multiple of 3 pay 15000 hundredths.
        return -offer.lLoseScore * sandbox_.random().pick(offer.wPresentMultiple);
    };
    sandbox_.get<PayService>().sell(Goods::Wheel, {isOnSale, deliver});
}

// A count saved on another day reads as 0, so nothing has to reset it at midnight.
std::int64_t BankruptcyService::subsidiesToday(const Account& account) const {
    const Json& taken = account.state["subsidy"];
    return taken["day"].integer() == today() ? numberOf(taken["count"]) : 0;
}

std::int64_t BankruptcyService::subsidiesLeft(const Account& account) const {
    const Json& subsidy = rules()["subsidy"];
    const bool isBroke = account.score < numberOf(subsidy["below"]);
    // The floor of 0 matters when the catalog's timesADay is lower than the claims already counted
    // today; the result is later cast to unsigned.
    return isBroke ? std::max<std::int64_t>(numberOf(subsidy["timesADay"]) - subsidiesToday(account), 0) : 0;
}

void BankruptcyService::serveSubsidy() {
    const auto query = [this](Link& link, Account& account, const auto&) {
        link.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_BASEENSURE_RESULT,
                  CMD_GP_QueryBaseEnsureResult{static_cast<std::uint32_t>(subsidiesLeft(account)),
                                               numberOf(rules()["subsidy"]["amount"])});
    };
    const auto take = [this](Link& link, Account& account, const auto&) {
        CMD_GP_BaseEnsureResult result;
        const std::int64_t amount = numberOf(rules()["subsidy"]["amount"]);
        // The money is posted only while a claim is left, and the claim is counted only once the
        // posting has succeeded, so a refused posting uses up nothing.
        if (subsidiesLeft(account) > 0 && sandbox_.ledger().post(account, amount, "subsidy", amount)) {
            result = {true, amount};
            account.state.set("subsidy", Json::object({{"day", today()}, {"count", subsidiesToday(account) + 1}}));
        }
        link.send(MDM_GP_USER_SERVICE, SUB_GP_BASEENSURE_RESULT, result);
    };
    serve<CMD_GP_Query_BaseEnsure>(sandbox_, MDM_GP_USER_SERVICE, SUB_GP_BASEENSURE_QUERY, query);
    serve<CMD_GP_BaseEnsureTake>(sandbox_, MDM_GP_USER_SERVICE, SUB_GP_BASEENSURE_TAKE, take);
}

} // namespace zandrel::sandbox
