#pragma once

#include "features/cash/CashPopup.h"
#include "features/cash/OfferRules.h"
#include "ui/popups/AfterCloseParam.h"

namespace zandrel {

/// The bankruptcy gift: two packs with extra cash and bonus, fetched at every opening.
class BankruptcyLayer : public CashPopup {
public:
    BankruptcyLayer(Node* scene, AfterCloseParam param, int level)
        : CashPopup(scene, level), param_(std::move(param)) {}

    /// The close button then tells the table, which gives up the seat.
    void setBrokenTag() { brokenTag_ = true; }
    void animationRemove() override;

private:
    void ctor() override;
    void requestBankruptcyInfo();
    void updateUiFromNet();
    void goToPay(std::size_t index);
    void disablePacks();
    void onClose();
    void runFollowUps() const;

    AfterCloseParam param_;
    bool brokenTag_ = false;
    std::vector<cash::GiftPack> packs_;
};

} // namespace zandrel
