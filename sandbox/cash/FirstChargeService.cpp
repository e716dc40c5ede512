#include "sandbox/cash/FirstChargeService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/RecordJson.h"
#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int64_t shareCount = 3;

} // namespace

FirstChargeService::FirstChargeService(Sandbox& sandbox) : sandbox_(sandbox) {
    auto& pay = sandbox.get<PayService>();
    const auto isOnSale = [this, &pay](const Account& account, const Order& order) {
        const auto offer = offerOf(account);
        const auto index = pay.packageIndex(order);
        return offer.bVisible && offer.cbType == 0 && index && *index < offer.InfoList.size();
    };
    const auto deliver = [&pay](Account& account, const Order& order) {
        account.state.at("firstCharge").set("tier", *pay.packageIndex(order) + 1);
        return order.rupees * hundredthsPerRupee;
    };
    pay.sell(Goods::FirstCharge, {isOnSale, deliver});

    serve<CMD_GP_GetUserFirstCash>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_GET_USER_FIRST_CASH,
                                   [this](Link& link, Account& account, const auto&) { sendOffer(link, account); });
    sandbox.login().on(MDM_GP_USER_SERVICE, SUB_GP_RECEIVE_USER_FIRST_CASH,
                       [this](Link& link, InputStream&) { claim(link); });
    sandbox.web().extend("getuserinfo", [&sandbox](const WebCall& call, Json& reply) {
        if (accountOf(sandbox, call)->state["firstCharge"].has("tier")) {
            reply.at("data").set("IsFirstPayGift", 1);
        }
    });
}

CMD_GP_UserFirstCashResult FirstChargeService::offerOf(const Account& account) const {
    auto offer = recordFromJson<CMD_GP_UserFirstCashResult>(sandbox_.get<Catalog>()["firstCharge"]);
    const Json& bought = account.state["firstCharge"];
    if (const std::int64_t tier = numberOf(bought["tier"]); tier >= 1 && tier <= std::ssize(offer.InfoList)) {
        const std::int64_t claimed = std::clamp<std::int64_t>(numberOf(bought["claimed"]), 0, shareCount);
        const bool waits = claimed > 0 && bought["day"].integer() == today();
        offer.bVisible = claimed < shareCount;
        offer.cbType = static_cast<std::uint8_t>(tier);
        offer.cbCurDay = static_cast<std::uint8_t>(waits ? claimed : claimed + 1);
        offer.cbStatus = waits ? 1 : 0;
    }
    return offer;
}

void FirstChargeService::sendOffer(Link& link, const Account& account) const {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_USER_FIRST_CASH_RESULT, offerOf(account));
}

void FirstChargeService::claim(Link& link) const {
    // The request has no body: only the link says who asks.
    Account* account = sandbox_.accounts().find(link.userId);
    const auto offer = account ? offerOf(*account) : CMD_GP_UserFirstCashResult{};
    if (!offer.bVisible || offer.cbType == 0 || offer.cbStatus != 0) {
        return link.send(MDM_GP_USER_SERVICE, SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT,
                         CMD_GP_ReceiveUserFirstCashResult{});
    }
    const tagFirstCashInfo& tier = offer.InfoList.at(offer.cbType - 1U);
    const std::uint32_t share = std::array{tier.dwFirstDay, tier.dwSecondDay, tier.dwThirdDay}.at(offer.cbCurDay - 1U);
    addBonus(*account, share);
    account->state.at("firstCharge").set("claimed", offer.cbCurDay).set("day", today());
    link.send(MDM_GP_USER_SERVICE, SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT, CMD_GP_ReceiveUserFirstCashResult{1, share});
    // The client marks the day only when it is told the offer again.
    sendOffer(link, *account);
}

} // namespace zandrel::sandbox
