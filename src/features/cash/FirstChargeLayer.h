#pragma once

#include "features/cash/CashPopup.h"
#include "protocol/LobbyRecords.h"

namespace zandrel {

/// The first-charge pack: one of three tiers is bought once, and then pays out over three days. The server owns that
/// state, and the pop-up redraws from each record of it.
class FirstChargeLayer : public CashPopup {
public:
    using CashPopup::CashPopup;

    /// Called with false when the pop-up closes itself.
    void setCallback(std::function<void(bool)> callback);
    /// Selects a tier, from 0.
    void onGetBtnClicked(std::size_t tier);
    void animationRemove() override;

private:
    void ctor() override;
    void onTransitionOutFinish() override;
    void onTransitionInFinish() override;
    // The pop-ups below it stay as they are.
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}

    void onRefresh();
    void updateUI();
    void showTiers(const CMD_GP_UserFirstCashResult& offer);
    void showDays(const CMD_GP_UserFirstCashResult& offer);
    void showAction(const CMD_GP_UserFirstCashResult& offer);
    void showClaimButton();
    void onBuy();
    void goToPay();

    std::size_t tier_ = 1;
    bool canBuy_ = true;
    bool refreshedWhileOpening_ = false;
};

} // namespace zandrel
