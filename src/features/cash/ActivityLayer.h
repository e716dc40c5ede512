#pragma once

#include "features/cash/CashPopup.h"
#include "ui/popups/ActivityLayer.h"

namespace zandrel {

/// The list of promotions, with the promo-code panel or the chosen promotion's picture beside it.
class ActivityLayer : public CashPopup {
public:
    /// The numbers are tracked.
    enum class Jump { PromoCode, FirstCharge, Referral, Group };

    /// It always opens on its first row.
    ActivityLayer(Node* scene, ActivityParam /*param*/, int level) : CashPopup(scene, level) {}

private:
    void ctor() override;
    void updateView();
    void dealLvChoose(std::size_t promotion, const Node& row);
    void goToModelByID();
    void redeem();

    std::optional<Jump> jump_;
};

} // namespace zandrel
