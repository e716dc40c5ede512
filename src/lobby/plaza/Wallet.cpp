/*
 * Answers the wallet questions that several lobby screens share and writes the cash and bonus
 * texts, reading the account state afresh on each call.
 */
#include "lobby/plaza/Wallet.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "foundation/ClientConfig.h"
#include "foundation/Money.h"
#include "foundation/MoneyMath.h"
#include "foundation/RewardKinds.h"

namespace zandrel {

bool hasBankruptcyOffer() {
    return store().getBool("bBankruptcy");
}

bool needsWithdrawBinding() {
    return processState().tabSystemConfig.WD3Merage1_isOpen == 1 && !standing().GetIsWithdrawBinding();
}

bool isGoldMode() {
    return clientConfig().isOpenGoldMode == 1;
}

void showCash(const Node& root) {
    // Without a login the text keeps what it showed before.
    if (loginState().tabAccountInfo.isLoggedIn()) {
        root.require<Label>("coinContent/txt_score")->setText(rupeeText(loginState().tabAccountInfo.lUserScore));
    }
}

void showBonus(const Node& root) {
    // The bonus is held in two places, and the player sees their sum: 30 and 12 show as 42.
    const Money bonus =
        addMoney(processState().tabServerAccountInfo.Bonus, standing().GetBonusScore(yl::BonusType::Bonus));
    root.require<Label>("coinBonus/txt_score")->setText(rupeeText(bonus));
}

} // namespace zandrel
