/*
 * Sells one first-charge tier to an account and pays it back in daily shares, and lists and pays
 * separate first-charge gifts. Buying goes through PayService, whose deliver step records the
 * tier; offerOf then works out from the catalog and that record what the player may do today. Both
 * the offer sent to the client and the claim of a share rest on offerOf, so they cannot disagree.
 * Shares go straight to the bonus balance, while gifts are paid as cash by BonusService, which
 * calls claimGift.
 */
#include "sandbox/cash/FirstChargeService.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/RecordJson.h"
#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

// Has to equal the number of day fields that claim picks from.
constexpr std::int64_t shareCount = 3;
/// The bonus kind of a first-charge gift, and the first of their bonus ids.
constexpr std::uint32_t giftKind = 37;
constexpr std::uint32_t firstGiftId = 3701;

} // namespace

FirstChargeService::FirstChargeService(Sandbox& sandbox) : sandbox_(sandbox) {
    auto& pay = sandbox.get<PayService>();
    // The package's position among the first-charge rows of "payconfig" is also the tier's
    // position in InfoList, so the two catalog lists must keep the same order. A cbType of 0 means
    // that no tier has been bought.
    const auto isOnSale = [this, &pay](const Account& account, const Order& order) {
        const auto offer = offerOf(account);
        const auto index = pay.packageIndex(order);
        return offer.bVisible && offer.cbType == 0 && index && *index < offer.InfoList.size();
    };
    const auto deliver = [&pay](Account& account, const Order& order) {
        // Tiers count from 1: the third package, at index 2, is saved as 3.
        account.state.at("firstCharge").set("tier", *pay.packageIndex(order) + 1);
        return order.rupees * hundredthsPerRupee;
    };
    pay.sell(Goods::FirstCharge, {isOnSale, deliver});

    serve<CMD_GP_GetUserFirstCash>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_GET_USER_FIRST_CASH,
                                   [this](Link& link, Account& account, const auto&) { sendOffer(link, account); });
    sandbox.login().on(MDM_GP_USER_SERVICE, SUB_GP_RECEIVE_USER_FIRST_CASH,
                       [this](Link& link, InputStream&) { whenProven(link, [this, &link] { claim(link); }); });
    sandbox.get<LobbyService>().onUserType.connect(std::bind_front(&FirstChargeService::describeGifts, this)).detach();
    sandbox.get<BonusService>().serveKind(giftKind, std::bind_front(&FirstChargeService::claimGift, this));
    sandbox.web().extend("getuserinfo", [&sandbox](const WebCall& call, Json& reply) {
        // The tier is not erased when its shares run out, so the flag stays set for good.
        if (accountOf(sandbox, call)->state["firstCharge"].has("tier")) {
            reply.at("data").set("IsFirstPayGift", 1);
        }
    });
}

// A gift's bonus id comes from its position, the third being 3703, so reordering the saved gifts
// would change what an id pays. Claimed gifts are still listed, marked as received.
void FirstChargeService::describeGifts(Account& account, Json& userType) const {
    const Json& gifts = account.state["firstCharge"]["gifts"];
    const Json& claimed = account.state["firstCharge"]["giftsClaimed"];
    for (std::uint32_t index = 0; index < gifts.size(); ++index) {
        const bool taken = numberOf(claimed[index]) != 0;
        userType.at("AccountBonus")
            .push(Json::object({{"BonusID", firstGiftId + index},
                                {"GoldType", giftKind},
                                {"IsReceive", taken ? 1 : 0},
                                {"RewardCount", gifts[index]}}));
    }
}

std::optional<std::int64_t> FirstChargeService::claimGift(Account& account, std::uint32_t bonusId) const {
    const Json& gifts = account.state["firstCharge"]["gifts"];
    // An id below the first one wraps round to a huge index; the test that follows refuses it
    // before the index is used.
    const std::uint32_t index = bonusId - firstGiftId;
    if (bonusId < firstGiftId || index >= gifts.size() ||
        numberOf(account.state["firstCharge"]["giftsClaimed"][index]) != 0) {
        return std::nullopt;
    }
    const std::int64_t amount = numberOf(gifts[index]);
    Json taken = account.state["firstCharge"]["giftsClaimed"];
    // The claimed list may be shorter than the gifts, so it is filled with zeros up to their
    // number. Claiming the third of three gifts first gives 0, 0, 1.
    while (taken.size() < gifts.size()) {
        taken.push(0);
    }
    taken.editItems().at(index) = 1;
    account.state.at("firstCharge").set("giftsClaimed", std::move(taken));
    return amount;
}

// Starts from the catalog's record and changes it only for an account with a valid tier; a tier
// outside InfoList leaves the catalog's offer as it is.
CMD_GP_UserFirstCashResult FirstChargeService::offerOf(const Account& account) const {
    auto offer = recordFromJson<CMD_GP_UserFirstCashResult>(sandbox_.get<Catalog>()["firstCharge"]);
    const Json& bought = account.state["firstCharge"];
    if (const std::int64_t tier = numberOf(bought["tier"]); tier >= 1 && tier <= std::ssize(offer.InfoList)) {
        const std::int64_t claimed = std::clamp<std::int64_t>(numberOf(bought["claimed"]), 0, shareCount);
        const bool waits = claimed > 0 && bought["day"].integer() == today();
        offer.bVisible = claimed < shareCount;
        offer.cbType = static_cast<std::uint8_t>(tier);
        // After one share taken today this gives day 1 with status 1, waiting; on another day it
        // gives day 2 with status 0. Only a change of day counts, so a player who stays away loses
        // no share.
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
    // An unknown account gets a blank record, which the next test has to refuse, because account
    // is dereferenced after it.
    const auto offer = account ? offerOf(*account) : CMD_GP_UserFirstCashResult{};
    if (!offer.bVisible || offer.cbType == 0 || offer.cbStatus != 0) {
        return link.send(MDM_GP_USER_SERVICE, SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT,
                         CMD_GP_ReceiveUserFirstCashResult{});
    }
    const tagFirstCashInfo& tier = offer.InfoList.at(offer.cbType - 1U);
    // A visible offer has fewer than three shares claimed, so cbCurDay is 1 to 3 here and the
    // index 0 to 2.
    const std::uint32_t share = std::array{tier.dwFirstDay, tier.dwSecondDay, tier.dwThirdDay}.at(offer.cbCurDay - 1U);
    addBonus(*account, share);
    // The day just paid becomes the number of shares claimed, and today's date makes offerOf
    // answer that the next one must wait.
    account->state.at("firstCharge").set("claimed", offer.cbCurDay).set("day", today());
    link.send(MDM_GP_USER_SERVICE, SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT, CMD_GP_ReceiveUserFirstCashResult{1, share});
    // The client marks the day only when it is told the offer again.
    sendOffer(link, *account);
}

} // namespace zandrel::sandbox
