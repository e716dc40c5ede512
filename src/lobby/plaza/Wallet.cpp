#include "lobby/plaza/Wallet.h"

#include "account/GlobalUserItem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "foundation/ClientConfig.h"
#include "foundation/MoneyMath.h"

namespace zandrel {

bool hasBankruptcyOffer() {
    return store().getBool("bBankruptcy");
}

bool needsWithdrawBinding() {
    return user().tabSystemConfig.WD3Merage1_isOpen == 1 && !user().GetIsWithdrawBinding();
}

bool isGoldMode() {
    return clientConfig().isOpenGoldMode == 1;
}

void showCash(const Node& root) {
    if (user().tabAccountInfo.isLoggedIn()) {
        root.require<Label>("coinContent/txt_score")->setText(rupeeText(user().tabAccountInfo.lUserScore));
    }
}

void showBonus(const Node& root) {
    const Money bonus = addMoney(user().tabServerAccountInfo.Bonus, user().GetBonusScore(yl::BonusType::Bonus));
    root.require<Label>("coinBonus/txt_score")->setText(rupeeText(bonus));
}

} // namespace zandrel
