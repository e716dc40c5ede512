/*
 * Offers a player the promotions one pop-up at a time, with a table of callbacks as the link
 * between them. `showThen` either requests a due pop-up and files the following step under its id,
 * or runs that step at once, so steps with nothing to show are passed over. Each later step begins
 * by removing the entry that led to it. The bonus step files nothing, which ends the chain.
 */
#include "lobby/plaza/LoginChain.h"

#include "account/DailyGates.h"
#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "table/BackFromGame.h"

namespace zandrel::LoginChain {
namespace {

using yl::POP_LAYER;

const ServerAccountInfo& userType() {
    return processState().tabServerAccountInfo;
}

void request(POP_LAYER popup) {
    requestPopLayer({.popLayer = popup, .GuidType = yl::Guid_Type::Logon});
}

void showThen(bool due, POP_LAYER popup, void (*next)()) {
    if (due) {
        // Filed before the request, so that the entry is there however soon the pop-up closes.
        processState().tLoginPopDialogCallback[popup] = next;
        request(popup);
    } else {
        next();
    }
}

void forget(POP_LAYER popup) {
    processState().tLoginPopDialogCallback.erase(popup);
}

bool takeOneOfTodaysShows(PromotionPop promotion) {
    if (!dailyGates().needTodayShowPop(promotion)) {
        return false;
    }
    dailyGates().setTodayShowPop(promotion, dailyGates().getTodayShowPop(promotion) - 1);
    return true;
}

void checkHasBonus() {
    forget(POP_LAYER::MAIL);
    if (isBonusDue()) {
        request(POP_LAYER::BONUS_TRANSEER);
    }
}

void checkEmailAward() {
    constexpr int mailWithReward = 2;
    forget(POP_LAYER::SURPRISE);
    showThen(userType().hasEmail == mailWithReward, POP_LAYER::MAIL, checkHasBonus);
}

void checkHaveFirstPay() {
    forget(POP_LAYER::SHOW_VIP_GIFT);
    // The order matters: when `canGetFirstCharge` holds, none of today's shows is used up.
    const bool due =
        offers().canGetFirstCharge() || (offers().needShowFirstCharge() && takeOneOfTodaysShows(POP_FIRST_CHARGE));
    showThen(due, POP_LAYER::SURPRISE, checkEmailAward);
}

void checkHaveVipGif() {
    forget(POP_LAYER::SIGN);
    showThen(standing().GetVipGiftIsShowRedPot(), POP_LAYER::SHOW_VIP_GIFT, checkHaveFirstPay);
}

} // namespace

void checkHaveSigin() {
    showThen(userType().IsShowSign == 1, POP_LAYER::SIGN, checkHaveVipGif);
}

void checkHaveSpecialOffer() {
    const bool due = userType().ShowSpecialOffer == 1 && takeOneOfTodaysShows(POP_SPECIAL_OFFER);
    showThen(due, POP_LAYER::RECHARGE_ACTIVITY, checkHaveSigin);
}

void showAddJinbiEnd() {
    if (userType().IsShowSign == 1) {
        request(POP_LAYER::SIGN);
    }
}

} // namespace zandrel::LoginChain
