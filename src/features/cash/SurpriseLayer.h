#pragma once

// Nothing in this build opens the surprise offer: the login chain's surprise step opens the first-charge pop-up
// (FirstChargeLayer). What would is a lobby step that opens popups::SurpriseLayer with the offer's kind and the
// guide that leads to it, whose close carries that guide on.

#include "account/PayOrders.h"
#include "foundation/ConstantTypes.h"
#include "ui/PopupLayer.h"

#include <optional>

namespace zandrel {

class Widget;

/// The first first-charge package as an offer that ends at midnight, with a ticking clock. While a first-charge gift
/// waits, its button claims the gifts instead of buying.
class SurpriseLayer : public PopupLayer {
public:
    /// What the offer stands for; only the advanced pack shows another list.
    enum class Kind { FirstCharge = 1, Bankruptcy, Advanced };

    SurpriseLayer(Node* scene, int level) : PopupLayer(scene, level) {}
    /// `guide` names the chain that opened it, which its close button carries on.
    SurpriseLayer(Node* scene, int level, Kind kind, std::optional<yl::Guid_Type> guide)
        : PopupLayer(scene, level), kind_(kind), guide_(guide) {}

    /// Offers a quick payment of `rupees` after the packages, and asks whether it comes with a present.
    void setBrokenFastPay(std::int64_t rupees);

private:
    void ctor() override;
    void onExit() override;

    void startClock();
    void updateView();
    void showTimeLeft();
    void setPayButtonState();
    void pay();
    void claimGifts();
    void goToPay();
    void showTypeSelectLayer(const PayOrderReply& reply);
    void closeByGuide();

    Widget* bg_ = nullptr;
    Kind kind_ = Kind::FirstCharge;
    std::optional<yl::Guid_Type> guide_;
    bool wired_ = false;
};

/// What the surprise offer's close button asks the lobby for next, by the guide that opened it.
struct SurpriseFollowUp {
    std::optional<yl::POP_LAYER> popLayer; ///< None: the tomorrow's bonus.
};
std::optional<SurpriseFollowUp> surpriseFollowUp(std::optional<yl::Guid_Type> guide, bool guideToWatch,
                                                 bool guideToTask);

} // namespace zandrel
