#pragma once

#include "account/Offers.h"
#include "features/cash/CashPopup.h"
#include "foundation/ConstantTypes.h"
#include "ui/popups/GuideParam.h"

namespace zandrel {

class Widget;

/// The VIP cards: one is bought, pays at once, and then pays a share a day.
class VIPLayer : public CashPopup {
public:
    VIPLayer(Node* scene, GuideParam param, int level) : CashPopup(scene, level), guideType_(param.guideType) {}

    /// Adds a quick-pay package for a bankrupt player. One who has paid fewer than three times gets a present.
    void setBrokenFastPay(std::int64_t rupees);
    [[nodiscard]] const PayPackages& packages() const { return packages_; }

private:
    void ctor() override;
    void updateView();
    void showHeldCard();
    void startDayClock(Node& card);
    void goToPay(std::size_t index);
    void collect(Widget& button);
    void sendFollowUp() const;

    std::optional<yl::Guid_Type> guideType_;
    PayPackages packages_;
    std::vector<Node*> cards_;
};

} // namespace zandrel
