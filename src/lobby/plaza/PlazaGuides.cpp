/*
 * Steers a player along a sequence of offers, each outcome choosing the next. A completed
 * withdrawal binding leads to the Teen Patti invitation, and an uncompleted one to relief money.
 * Relief without a known count only queries the host; a count then decides between the relief
 * offer and the shop. A successful claim ends at the invitation too, a failed one at the shop.
 */
#include "lobby/plaza/PlazaGuides.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "lobby/plaza/LoginChain.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/rooms/GameKinds.h"
#include "ui/QueryInfoDialog.h"
#include "ui/popups/BandingParam.h"

namespace zandrel {

void PlazaGuides::StartGuider(bool newAccount) {
    auto& account = loginState().tabAccountInfo;
    if (account.dwLockServerID != 0) {
        return;
    }
    account.cbRegister = 0;
    // A new account with no coins gets neither the animation nor the sign-in that follows it.
    if (!newAccount) {
        LoginChain::checkHaveSigin();
    } else if (account.lUserScore > 0) {
        popJinbiAnimaLayer(account.lUserScore, RewardAnimation::Coins, LoginChain::showAddJinbiEnd);
    }
}

void PlazaGuides::GuiderWithdrawBinding() {
    constexpr const char* countKey = "TodayWD3DisplayCount";
    // Time and count are stored before the dialog opens, so a showing counts however it ends.
    store().setInteger("LastWD3DisplayTime", wallClock().now());
    store().setInteger(countKey, store().getInteger(countKey) + 1);
    popBanding(BandingParam::Type::Withdrawal, whileAlive(guiding_, [this](bool bound) {
                   if (bound) {
                       GuiderTeenPatti();
                   } else {
                       GuiderBankRuptReward();
                   }
               }));
}

void PlazaGuides::GuiderBankRuptReward(std::optional<int> remainingTimes) {
    if (!remainingTimes) {
        host().QueryBaseEnsure();
    } else if (*remainingTimes <= 0) {
        GuiderShop();
    } else {
        host().popOffer(PlazaHost::Offer::Relief);
        listensForRelief_ = true;
    }
}

void PlazaGuides::onBankRuptRewardClaim(bool success) {
    // The first claim uses up the flag, so another is ignored until relief is offered again.
    if (!std::exchange(listensForRelief_, false)) {
        return;
    }
    if (success) {
        GuiderTeenPatti();
    } else {
        GuiderShop();
    }
}

void PlazaGuides::GuiderTeenPatti() {
    const auto dialog = create<QueryInfoDialog>(tr("guide_teenpatti"), [](bool confirmed) {
        if (confirmed) {
            sendClientNotify(notice::EnterGame{.nKindID = kinds::teenPatti, .teenpattiMode = 0});
        }
    });
    dialog->setName("GuiderTeenPattiLayer");
    host().showPopup(dialog);
}

} // namespace zandrel
